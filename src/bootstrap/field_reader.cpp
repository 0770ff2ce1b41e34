// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/field_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/decimal.h"

namespace korvex {
namespace {

// The fast integer paths read fields only where this many bytes are buffered
// from the field's start, so that within a field they never check for the end
// of the buffered bytes. Any individual number with its blanks fits well.
constexpr std::size_t kFastWindow = kRowKernelWindow;
// A field taken a window at a time: the LF of a CR LF before it, its opening
// quote, the window searched, and the separator after its closing quote.
constexpr std::size_t kWindowFieldBytes = kFieldEndWindow + 3;
// Nine digits never overflow and stay below the largest 32-bit integer.
constexpr int kFastIntegerDigits = 9;
// A decimal taken a window at a time has at most this many digits: as an
// integer it is an exact double, and so is every power of ten it divides by.
constexpr int kWindowDecimalDigits = 15;
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kWindowDecimalDigits + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();
std::uint64_t PowerOfTen(int digits) {
    return kPowersOfTen[static_cast<std::size_t>(digits)];
}
// An error message quotes at most this much of a field's text.
constexpr std::size_t kQuotedTextBytes = 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSeparator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// The end of a quoted field, or of an unquoted one.
const char* FindQuote(const char* from, const char* end) {
    const void* found = std::memchr(from, '"', static_cast<std::size_t>(end - from));
    return found == nullptr ? end : static_cast<const char*>(found);
}
const char* FindSeparator(const char* from, const char* end) {
    while (from < end && !IsSeparator(*from)) ++from;
    return from;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A block, or less for a file that a block would more than hold: small
// files are read often (the tests, a shell that asks about a file first),
// and a block is 16 MB in the browser.
std::size_t BufferBytes(const ReadOnlyFile& file, std::size_t block_bytes, std::uint64_t start) {
    const std::uint64_t left = file.size() > start ? file.size() - start : 0;
    const std::size_t bytes = left < block_bytes ? static_cast<std::size_t>(left) + 1 : block_bytes;
    return std::max<std::size_t>(bytes, 2 * kWindowFieldBytes);
}

// The first read from a place asks for this much, and each next one for
// twice as much up to the whole buffer: a reader that stops after a few
// fields (the lines before the samples, a label where a part read elsewhere
// begins) reads little, which counts in the browser, where every read of the
// chosen file is a slice of it.
constexpr std::size_t kFirstReadBytes = std::size_t{64} << 10;

}  // namespace

FieldReader::FieldReader(const ReadOnlyFile& file, std::size_t block_bytes, std::uint64_t start,
                         const RowKernel& kernel)
    : file_(file),
      kernel_(&kernel),
      next_read_(start),
      buffer_(BufferBytes(file, block_bytes, start)),
      read_bytes_(kFirstReadBytes),
      consumed_(start) {}

void FieldReader::SeekTo(std::uint64_t start) {
    next_read_ = start;
    read_bytes_ = kFirstReadBytes;
    consumed_ = start;
    pos_ = 0;
    end_ = 0;
    eof_ = false;
    pending_comma_ = false;
    after_cr_ = false;
}

bool FieldReader::Fill(std::size_t want) {
    if (end_ - pos_ >= want) return true;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        consumed_ += pos_;
        end_ -= pos_;
        pos_ = 0;
    }
    while (!eof_ && end_ < buffer_.size() && end_ < want) {
        const std::size_t ask = std::min(buffer_.size() - end_, std::max(read_bytes_, want - end_));
        read_bytes_ = std::min(2 * read_bytes_, buffer_.size());
        const std::ptrdiff_t got =
            file_.ReadAt(next_read_, buffer_.data() + end_, ask, system_error_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            next_read_ += static_cast<std::uint64_t>(got);
        } else {
            system_failed_ = got < 0;
            eof_ = true;
        }
    }
    return end_ - pos_ >= want;
}

bool FieldReader::AtEnd() {
    return pos_ == end_ && !Fill(1);
}

void FieldReader::SkipBlanks() {
    for (;;) {
        while (pos_ < end_ && IsBlank(buffer_[pos_])) ++pos_;
        if (pos_ < end_ || !Fill(1)) return;
    }
}

// Scans from pos_ to the closing quote (quoted) or the next separator, or to
// the end of the file, and leaves pos_ on that byte. Returns the bytes passed over when
// keep is set (at most kMaxFieldBytes of them; truncated says if more).
std::string_view FieldReader::ScanUntil(std::string& spill, bool keep, bool& truncated,
                                        bool quoted) {
    std::vector<char>& buffer = buffer_;
    std::size_t& pos = pos_;
    std::size_t& end = end_;
    bool spilled = false;
    std::size_t offset = 0;  // bytes of the field at buffer[pos..]
    for (;;) {
        std::size_t i = pos + offset;
        const char* const data = buffer.data();
        i = static_cast<std::size_t>((quoted ? FindQuote : FindSeparator)(data + i, data + end) -
                                     data);
        offset = i - pos;
        if (i < end) break;
        if (offset == buffer.size()) {  // the field fills the whole buffer: set it aside
            if (keep) {
                const std::size_t room = FieldReader::kMaxFieldBytes -
                                         std::min(spill.size(), FieldReader::kMaxFieldBytes);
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
        const std::size_t room =
            FieldReader::kMaxFieldBytes - std::min(spill.size(), FieldReader::kMaxFieldBytes);
        spill.append(text.data(), std::min(room, text.size()));
        truncated = truncated || text.size() > room;
    }
    return spill;
}

// The common fields, an unquoted one without blanks and a quoted one with
// its separator right after the closing quote, taken as the rest of ReadField
// would take them when they lie within a window of buffered bytes; false
// leaves every other shape to ReadField.
bool FieldReader::TakeWindowField(Field& field) {
    if (system_failed_ || end_ - pos_ < kWindowFieldBytes) return false;
    const char* const data = buffer_.data();
    const char* start = data + pos_;
    if (after_cr_ && *start == '\n') ++start;  // the LF of a CR LF line end
    if (IsBlank(*start)) return false;
    const bool quoted = *start == '"';
    const char* const text = start + (quoted ? 1 : 0);
    const char* const text_end = kernel_->find_end(text, quoted);
    if (text_end == nullptr) return false;
    const char* const separator = text_end + (quoted ? 1 : 0);
    if (!IsSeparator(*separator)) return false;
    if (!quoted && text_end > start && IsBlank(text_end[-1])) return false;
    field.text = std::string_view(text, static_cast<std::size_t>(text_end - text));
    field.offset = field_offset_ = consumed_ + static_cast<std::size_t>(start - data);
    field.truncated = false;
    pending_comma_ = *separator == ',';
    after_cr_ = *separator == '\r';
    pos_ = static_cast<std::size_t>(separator + 1 - data);
    return true;
}

FieldStatus FieldReader::ReadField(Field& field, bool keep_text) {
    if (TakeWindowField(field)) return FieldStatus::kOk;
    if (after_cr_) {
        after_cr_ = false;
        if (!AtEnd() && buffer_[pos_] == '\n') ++pos_;
    }
    SkipBlanks();
    field = Field{};
    if (AtEnd()) {
        // Where the field was to begin, also when the file could not be read
        // there: an error names that byte.
        field_offset_ = field.offset = bytes_consumed();
        if (system_failed_) return FieldStatus::kSystemError;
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
    if (system_failed_) return FieldStatus::kSystemError;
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

FieldStatus FieldReader::Next(Field& field) {
    return ReadField(field, true);
}

FieldStatus FieldReader::Skip() {
    Field field;
    return ReadField(field, false);
}

FieldStatus FieldReader::SkipExpected(std::string_view expected) {
    // The field as Skip would take it: from pos_, no LF of a CR LF before it.
    if (system_failed_ || after_cr_ || end_ - pos_ < expected.size() ||
        std::memcmp(buffer_.data() + pos_, expected.data(), expected.size()) != 0) {
        return Skip();
    }
    field_offset_ = consumed_ + pos_;
    pending_comma_ = expected.back() == ',';
    after_cr_ = expected.back() == '\r';
    pos_ += expected.size();
    return FieldStatus::kOk;
}

namespace {

static_assert(std::endian::native == std::endian::little, "text is read as little-endian words");

// Eight bytes of text as a little-endian word: the first byte lowest.
std::uint64_t EightBytes(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// How many of the word's bytes, from the first, are digits: 0..8. A byte's
// top nibble must be 3, and so must that of the byte plus 6; a carry out of
// a byte only ever comes from a byte that is no digit, so every byte up to
// the first that is no digit is judged right.
int LeadingDigits(std::uint64_t word) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
    const std::uint64_t nibbles = (word & kHigh) | (((word + 0x0606060606060606u) & kHigh) >> 4u);
    const std::uint64_t others = nibbles ^ 0x3333333333333333u;  // 0 in each digit's byte
    return others == 0 ? 8 : std::countr_zero(others) / 8;
}

// The value of the first `count` (0..8) digits of the word, eight at a time:
// the digits move to the top, zeros fill the bytes before them, and three
// multiplications join pairs, then fours, then the eight.
std::uint64_t DigitsValue(std::uint64_t word, int count) {
    if (count == 0) return 0;
    if (count < 8) {
        const auto missing = static_cast<unsigned>(8 * (8 - count));
        word = (word << missing) | (0x3030303030303030u >> (64 - missing));
    }
    word -= 0x3030303030303030u;
    word = word * 10 + (word >> 8u);
    word = (((word & 0x000000FF000000FFu) * (100 + (std::uint64_t{1000000} << 32u))) +
            (((word >> 16u) & 0x000000FF000000FFu) * (1 + (std::uint64_t{10000} << 32u)))) >>
           32u;
    return word & 0xFFFFFFFFu;
}

}  // namespace

// The common shape of an R0 or a lambda: digits, a point and digits, at most
// kWindowDecimalDigits digits in all, right before a separator, within a
// window of buffered bytes. Its value is the one exact division that
// ParseDecimal makes of such a number; false leaves every other shape to it.
// The field's end is found by the row kernel, the digits are found and read
// eight at a time.
bool FieldReader::TakeWindowDecimal(double& value) {
    // The window holds the bytes that the search for the end looks at, and
    // the at most 7 + 1 + 16 bytes read.
    static_assert(kFastWindow >= kFieldEndWindow && kFastWindow >= 32);
    if (system_failed_ || after_cr_ || end_ - pos_ < kFastWindow) return false;
    const char* const start = buffer_.data() + pos_;
    // Where the field ends is found first, on its own: the next field's
    // reading waits only for that, not for the digits' value.
    const char* const end = kernel_->find_end(start, false);
    if (end == nullptr) return false;
    const std::uint64_t whole_word = EightBytes(start);
    const int whole_digits = LeadingDigits(whole_word);
    if (whole_digits == 0 || whole_digits == 8) return false;
    std::uint64_t digits = DigitsValue(whole_word, whole_digits);
    const char* p = start + whole_digits;
    int fraction_digits = 0;
    if (*p == '.') {
        const std::uint64_t first = EightBytes(p + 1);
        const int first_digits = LeadingDigits(first);
        std::uint64_t fraction = DigitsValue(first, first_digits);
        fraction_digits = first_digits;
        if (first_digits == 8) {
            const std::uint64_t second = EightBytes(p + 9);
            const int second_digits = LeadingDigits(second);
            if (second_digits == 8) return false;
            fraction = fraction * PowerOfTen(second_digits) + DigitsValue(second, second_digits);
            fraction_digits += second_digits;
        }
        if (whole_digits + fraction_digits > kWindowDecimalDigits) return false;
        digits = digits * PowerOfTen(fraction_digits) + fraction;
        p += 1 + fraction_digits;
    }
    if (p != end) return false;
    // At most 15 digits: signed conversions, which take no branch.
    value = static_cast<double>(static_cast<std::int64_t>(digits)) /
            static_cast<double>(static_cast<std::int64_t>(PowerOfTen(fraction_digits)));
    field_offset_ = consumed_ + pos_;
    pending_comma_ = *end == ',';
    after_cr_ = *end == '\r';
    pos_ += static_cast<std::size_t>(end + 1 - start);
    return true;
}

// The common shape of a number outside the rows: blanks, up to nine digits,
// blanks, a separator, all within a window of buffered bytes.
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
    while (p < limit && IsDigit(*p) && p - digits < kFastIntegerDigits) v = v * 10 + (*p++ - '0');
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
    last_text_.assign(field.text.substr(0, kQuotedTextBytes));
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

// The individual numbers of a sample are almost always plain digits followed
// by ",": the row kernel takes a run of them straight from the buffered
// bytes; this says whether it took any. Every other shape, a line end, and
// the last window of buffered bytes are left to NextInt.
bool FieldReader::TakePlainInt16Fields(std::int16_t* values, std::int32_t count,
                                       std::int32_t& done) {
    if (after_cr_ || end_ - pos_ < kFastWindow) return false;
    const char* const data = buffer_.data();
    const char* const start = data + pos_;
    const char* const next = kernel_->take(start, data + end_ - kFastWindow, values, count, done);
    if (next == start) return false;
    pos_ = static_cast<std::size_t>(next - data);
    pending_comma_ = true;  // each field taken ended with ","
    return true;
}

FieldStatus FieldReader::NextInt16Row(std::int16_t* values, std::int32_t count,
                                      std::int32_t& read) {
    // The row is read into row_, which has room for a kernel's slack.
    const auto room = static_cast<std::size_t>(std::max(count, 0) + kRowKernelSlack);
    if (row_.size() < room) row_.resize(room);
    std::int16_t* const row = row_.data();
    std::int32_t done = 0;  // kept in a register, stored once
    FieldStatus status = FieldStatus::kOk;
    while (done < count) {
        if (TakePlainInt16Fields(row, count, done)) continue;
        status = NextInt(row[done]);
        if (status != FieldStatus::kOk && status != FieldStatus::kNotANumber) break;
        status = FieldStatus::kOk;  // text reads as 0 and the row goes on
        ++done;
    }
    std::copy(row, row + done, values);
    read = done;
    return status;
}

FieldStatus FieldReader::NextDouble(double& value) {
    if (TakeWindowDecimal(value)) return FieldStatus::kOk;
    Field field;
    const FieldStatus status = Next(field);
    if (status != FieldStatus::kOk) return status;
    if (field.truncated) {
        last_text_.assign(field.text.substr(0, kQuotedTextBytes));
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
            last_text_.assign(field.text.substr(0, kQuotedTextBytes));
            return FieldStatus::kOutOfRange;
    }
    return FieldStatus::kOk;
}

}  // namespace korvex
