#include "bootstrap/field_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/decimal.h"

namespace korvex {
namespace {

constexpr std::size_t kFastWindow = 32;  // bytes the fast integer path looks at

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The end of a quoted field, or of an unquoted one.
const char* FindQuote(const char* from, const char* end) {
    const void* found = std::memchr(from, '"', static_cast<std::size_t>(end - from));
    return found == nullptr ? end : static_cast<const char*>(found);
}
const char* FindSeparator(const char* from, const char* end) {
    while (from < end && !IsSeparator(*from)) ++from;
    return from;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FieldReader::FieldReader(int fd, std::size_t block_bytes)
    : fd_(fd), buffer_(std::max<std::size_t>(block_bytes, 2 * kFastWindow)) {}

bool FieldReader::Fill(std::size_t want) {
    if (end_ - pos_ >= want) return true;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        consumed_ += pos_;
        end_ -= pos_;
        pos_ = 0;
    }
    while (!eof_ && end_ < buffer_.size() && end_ < want) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
        } else if (got == 0) {
            eof_ = true;
        } else if (errno != EINTR) {
            system_error_ = errno;
            eof_ = true;
        }
    }
    return end_ - pos_ >= want;
}

bool FieldReader::AtEnd() { return pos_ == end_ && !Fill(1); }

void FieldReader::SkipBlanks() {
    for (;;) {
        while (pos_ < end_ && IsBlank(buffer_[pos_])) ++pos_;
        if (pos_ < end_ || !Fill(1)) return;
    }
}

// Scans from pos_ to the closing quote (quoted) or the next separator, or to
// the end of the file, and leaves pos_ on that byte. Returns the bytes passed over when
// keep is set (at most kMaxFieldBytes of them; truncated says if more).
std::string_view FieldReader::ScanUntil(std::string& spill, bool keep, bool& truncated, bool quoted) {
    std::vector<char>& buffer = buffer_;
    std::size_t& pos = pos_;
    std::size_t& end = end_;
    bool spilled = false;
    std::size_t offset = 0;  // bytes of the field at buffer[pos..]
    for (;;) {
        std::size_t i = pos + offset;
        const char* const data = buffer.data();
        i = static_cast<std::size_t>((quoted ? FindQuote : FindSeparator)(data + i, data + end) - data);
        offset = i - pos;
        if (i < end) break;
        if (offset == buffer.size()) {  // the field fills the whole buffer: set it aside
            if (keep) {
                const std::size_t room = FieldReader::kMaxFieldBytes - std::min(spill.size(), FieldReader::kMaxFieldBytes);
                spill.append(buffer.data() + pos, std::min(room, offset));
                truncated = truncated || offset > room;
            }
            spilled = true;
            pos = end;
            offset = 0;
        }
        if (!Fill(offset + 1)) {
            if (end - pos <= offset) break;  // the file ends inside the field
        }
    }
    std::string_view text(buffer.data() + pos, offset);
    pos += offset;
    if (!spilled) return keep ? text : std::string_view();
    if (keep) {
        const std::size_t room = FieldReader::kMaxFieldBytes - std::min(spill.size(), FieldReader::kMaxFieldBytes);
        spill.append(text.data(), std::min(room, text.size()));
        truncated = truncated || text.size() > room;
    }
    return spill;
}

FieldStatus FieldReader::ReadField(Field& field, bool keep_text) {
    if (after_cr_) {
        after_cr_ = false;
        if (!AtEnd() && buffer_[pos_] == '\n') ++pos_;
    }
    SkipBlanks();
    field = Field{};
    if (AtEnd()) {
        if (system_error_ != 0) return FieldStatus::kSystemError;
        field_offset_ = field.offset = bytes_consumed();
        if (!pending_comma_) return FieldStatus::kEndOfFile;
        pending_comma_ = false;
        return FieldStatus::kOk;
    }
    field_offset_ = field.offset = bytes_consumed();
    spill_.clear();
    if (buffer_[pos_] == '"') {
        ++pos_;
        field.text = ScanUntil(spill_, keep_text, field.truncated, true);
        if (pos_ < end_) {
            // Keep the quoted text safe from the buffer moves of the scan below.
            if (keep_text && field.text.data() != spill_.data()) {
                spill_.assign(field.text);
                field.text = spill_;
            }
            ++pos_;
            bool ignored = false;
            std::string unused;
            ScanUntil(unused, false, ignored, false);
        }
    } else {
        std::string_view text = ScanUntil(spill_, keep_text, field.truncated, false);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        field.text = text;
    }
    ConsumeSeparator();
    if (system_error_ != 0) return FieldStatus::kSystemError;
    return FieldStatus::kOk;
}

void FieldReader::ConsumeSeparator() {
    if (pos_ == end_) {  // end of file
        pending_comma_ = false;
        return;
    }
    const char c = buffer_[pos_++];
    pending_comma_ = c == ',';
    after_cr_ = c == '\r';  // a LF right after it belongs to the same line end
}

FieldStatus FieldReader::Next(Field& field) { return ReadField(field, true); }

FieldStatus FieldReader::Skip() {
    Field field;
    return ReadField(field, false);
}

// The common shape of an individual number: blanks, up to nine digits,
// blanks, a separator, all within the buffered bytes.
bool FieldReader::FastSmallInteger(std::int64_t& value) {
    if (after_cr_) {
        if (!Fill(1)) return false;
        if (buffer_[pos_] == '\n') ++pos_;
        after_cr_ = false;
    }
    if (!Fill(kFastWindow)) return false;
    const char* const start = buffer_.data() + pos_;
    const char* const limit = start + kFastWindow;
    const char* p = start;
    while (p < limit && *p == ' ') ++p;
    const char* const digits = p;
    std::int64_t v = 0;
    while (p < limit && IsDigit(*p) && p - digits < 9) v = v * 10 + (*p++ - '0');
    if (p == digits) return false;
    while (p < limit && *p == ' ') ++p;
    if (p == limit || !IsSeparator(*p)) return false;
    field_offset_ = bytes_consumed() + static_cast<std::uint64_t>(digits - start);
    pending_comma_ = *p == ',';
    after_cr_ = *p == '\r';
    pos_ += static_cast<std::size_t>(p + 1 - start);
    value = v;
    return true;
}

FieldStatus FieldReader::NextInteger(std::int64_t low, std::int64_t high, std::int64_t& value) {
    if (FastSmallInteger(value)) {
        if (value <= high) return FieldStatus::kOk;
        last_text_ = std::to_string(value);
        return FieldStatus::kOutOfRange;
    }
    Field field;
    const FieldStatus status = Next(field);
    if (status != FieldStatus::kOk) return status;
    last_text_.assign(field.text.substr(0, 64));
    if (field.truncated) return FieldStatus::kTooLong;
    std::int64_t rounded = 0;
    switch (RoundDecimalToInteger(field.text, rounded)) {
        case DecimalStatus::kOk:
            break;
        case DecimalStatus::kNotANumber:
            value = 0;
            return FieldStatus::kNotANumber;
        case DecimalStatus::kOutOfRange:
            return FieldStatus::kOutOfRange;
    }
    if (rounded < low || rounded > high) return FieldStatus::kOutOfRange;
    value = rounded;
    return FieldStatus::kOk;
}

FieldStatus FieldReader::NextInt16(std::int16_t& value) {
    std::int64_t v = 0;
    const FieldStatus status = NextInteger(-32768, 32767, v);
    if (status == FieldStatus::kOk || status == FieldStatus::kNotANumber) {
        value = static_cast<std::int16_t>(v);
    }
    return status;
}

FieldStatus FieldReader::NextInt16Row(std::int16_t* values, std::int32_t count,
                                      std::int32_t& read) {
    std::int32_t done = 0;  // kept in a register, stored once
    FieldStatus status = FieldStatus::kOk;
    while (done < count) {
        // The individual numbers of a sample are almost always plain digits
        // followed by ",": take those straight from the buffer.
        if (!after_cr_ && end_ - pos_ >= kFastWindow) {
            const char* const data = buffer_.data();
            const std::size_t last_start = end_ - kFastWindow;
            std::size_t pos = pos_;
            while (done < count && pos <= last_start) {
                const char* p = data + pos;
                unsigned value = static_cast<unsigned char>(p[0]) - unsigned{'0'};
                const unsigned second = static_cast<unsigned char>(p[1]) - unsigned{'0'};
                // One or two digits and a comma, nearly every individual
                // number: chosen without a branch on which of the two.
                const bool one_digit = p[1] == ',';
                if (value <= 9 && (one_digit || (second <= 9 && p[2] == ','))) {
                    values[done++] = static_cast<std::int16_t>(one_digit ? value : value * 10 + second);
                    pos += one_digit ? 2 : 3;
                    continue;
                }
                if (value > 9) break;
                const char* const stop = p + kFastWindow - 1;  // never past the buffered bytes
                unsigned digit = 0;
                while (++p < stop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9 &&
                       value <= 32767) {
                    value = value * 10 + digit;
                }
                if (p == stop || *p != ',' || value > 32767) break;
                values[done++] = static_cast<std::int16_t>(value);
                pos = static_cast<std::size_t>(p + 1 - data);
            }
            if (pos != pos_) {
                pos_ = pos;
                pending_comma_ = true;
                continue;
            }
        }
        if (done == count) break;
        status = NextInt16(values[done]);
        if (status != FieldStatus::kOk && status != FieldStatus::kNotANumber) break;
        status = FieldStatus::kOk;
        ++done;
    }
    read = done;
    return status;
}

FieldStatus FieldReader::NextInt32(std::int32_t& value) {
    std::int64_t v = 0;
    const FieldStatus status = NextInteger(INT32_MIN, INT32_MAX, v);
    if (status == FieldStatus::kOk || status == FieldStatus::kNotANumber) {
        value = static_cast<std::int32_t>(v);
    }
    return status;
}

FieldStatus FieldReader::NextDouble(double& value) {
    Field field;
    const FieldStatus status = Next(field);
    if (status != FieldStatus::kOk) return status;
    if (field.truncated) {
        last_text_.assign(field.text.substr(0, 64));
        return FieldStatus::kTooLong;
    }
    value = 0;
    switch (ParseDecimal(field.text, value)) {
        case DecimalStatus::kOk:
            return FieldStatus::kOk;
        case DecimalStatus::kNotANumber:
            value = 0;
            return FieldStatus::kNotANumber;
        case DecimalStatus::kOutOfRange:
            last_text_.assign(field.text.substr(0, 64));
            return FieldStatus::kOutOfRange;
    }
    return FieldStatus::kOk;
}

}  // namespace korvex
