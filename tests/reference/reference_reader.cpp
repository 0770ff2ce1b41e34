// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/reference_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace korvex::reference {
namespace {

// Only space and tab count as blanks; they are skipped before a field and trimmed from the end of
// an unquoted field, never from inside one.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
// Each of these ends a field: a comma, a CR or an LF, so a blank line yields an empty field; CR LF
// is joined into one line end in SplitFields.
bool IsSeparator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of a decimal number: its digits, how many of them stand before
// the point, and the exponent (held within +-10^9; beyond that the value is
// out of every range or rounds to 0 anyway).
struct DecimalParts {
    bool negative = false;
    std::string digits;
    // Counts the digits written before the point, leading zeros included, until ReadInteger strips
    // them. For "012.5", digits is "0125" and integer_digits is 3.
    long long integer_digits = 0;
    long long exponent = 0;
};

// Expects text that IsDecimalNumber has accepted: text[0] is read without a size check, and
// everything after the mantissa is taken as a marker, an optional sign and digits. For "-25e-1",
// negative is set, digits is "25", integer_digits is 2 and exponent is -1.
DecimalParts Split(std::string_view text) {
    DecimalParts parts;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') parts.negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) parts.digits += text[i];
    parts.integer_digits = static_cast<long long>(parts.digits.size());
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) parts.digits += text[i];
    }
    if (i < text.size()) {  // the exponent
        ++i;
        bool negative = false;
        if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            // Once the exponent reaches 10^9, further digits are dropped, so a very long exponent
            // can never overflow long long.
            if (parts.exponent < 1'000'000'000)
                parts.exponent = parts.exponent * 10 + (text[i] - '0');
        }
        if (negative) parts.exponent = -parts.exponent;
    }
    return parts;
}

// Reads the fields of a record file one after another.
class Fields {
  public:
    // The whole file is split up front. size_ is the offset reported when a field is missing.
    explicit Fields(std::string_view bytes) : fields_(SplitFields(bytes)), size_(bytes.size()) {}

    // The next field; throws Failure at the end of the file.
    const Field& Take(const std::string& what) {
        // A missing field is reported at the end of the file, which is what Record.error_offset
        // promises.
        if (next_ == fields_.size()) throw Failure{size_, "the file ends before " + what};
        // The returned reference stays valid because fields_ is never changed after construction.
        return fields_[next_++];
    }

    // Thrown by Take and by the numeric readers below, and caught only in ReadRecordFile, which
    // turns it into the record's error.
    struct Failure {
        std::uint64_t offset = 0;
        std::string what;
    };

  private:
    std::vector<Field> fields_;
    std::size_t next_ = 0;
    std::uint64_t size_ = 0;
};

// A field that is not a number is not a failure here: ReadInteger stores 0 and that value is
// returned. Only an out-of-range or too-long field throws, at the field's own offset.
std::int64_t TakeInteger(Fields& fields, std::int64_t low, std::int64_t high,
                         const std::string& what) {
    const Field& field = fields.Take(what);
    std::int64_t value = 0;
    const NumberStatus status = ReadInteger(field, low, high, value);
    if (status == NumberStatus::kOutOfRange || status == NumberStatus::kTooLong) {
        throw Fields::Failure{field.offset, what + " does not fit"};
    }
    return value;
}

// Follows the same rules as TakeInteger: kNotANumber reads as 0, and only kOutOfRange or kTooLong
// throws.
double TakeDouble(Fields& fields, const std::string& what) {
    const Field& field = fields.Take(what);
    double value = 0;
    const NumberStatus status = ReadDouble(field, value);
    if (status == NumberStatus::kOutOfRange || status == NumberStatus::kTooLong) {
        throw Fields::Failure{field.offset, what + " does not fit"};
    }
    return value;
}

// Each sample is a label, sample_size individuals in the int16 range, an R0 label, R0, a lambda
// label and lambda. The text of the labels is never checked.
void ReadSamples(Fields& fields, Record& record) {
    for (std::int32_t s = 1; s <= record.samples; ++s) {
        const std::string sample = " of sample " + std::to_string(s);
        fields.Take("the label" + sample);
        std::vector<std::int16_t> individuals;
        for (std::int32_t p = 1; p <= record.sample_size; ++p) {
            individuals.push_back(static_cast<std::int16_t>(
                TakeInteger(fields, -32768, 32767, "position " + std::to_string(p) + sample)));
        }
        fields.Take("the R0 label" + sample);
        const double r0 = TakeDouble(fields, "the R0" + sample);
        fields.Take("the lambda label" + sample);
        const double lambda = TakeDouble(fields, "the lambda" + sample);
        // The three vectors are appended only after the sample's last field has been read, so a
        // failure partway through leaves them equal in length and holding only complete samples.
        record.individuals.push_back(std::move(individuals));
        record.r0.push_back(r0);
        record.lambda.push_back(lambda);
    }
}

}  // namespace

// The file is scanned once with no backtracking. Each pass skips blanks, reads one quoted or
// unquoted field, then consumes the single separator that ends it.
std::vector<Field> SplitFields(std::string_view bytes) {
    std::vector<Field> fields;
    std::size_t i = 0;
    bool comma_before = false;  // the last separator was ","
    bool cr_before = false;     // the last separator was a CR
    for (;;) {
        // An LF is skipped only directly after a CR separator. For "a\r\n\r\nb" this gives "a", ""
        // at 3 and "b" at 5, so CR LF CR LF is two line ends, not four.
        if (cr_before && i < bytes.size() && bytes[i] == '\n') ++i;  // CR LF is one line end
        while (i < bytes.size() && IsBlank(bytes[i])) ++i;
        // Only a trailing comma adds a final empty field, at offset i: "a,  \t" gives "" at 5. A
        // trailing line end adds nothing, so "a\r\n" is just "a".
        if (i == bytes.size()) {
            if (comma_before) fields.push_back({"", i});
            return fields;
        }
        Field field;
        field.offset = i;
        // A quoted field runs to the next quote with no escapes, so it may hold commas and line
        // breaks; an unclosed quote runs to the end of the file.
        if (bytes[i] == '"') {
            for (++i; i < bytes.size() && bytes[i] != '"'; ++i) field.text += bytes[i];
            field.length = field.text.size();
            if (i < bytes.size()) {
                ++i;  // the closing quote; what follows it up to the separator is dropped
                while (i < bytes.size() && !IsSeparator(bytes[i])) ++i;
            }
        } else {
            // In an unquoted field a quote is ordinary text, as in "x\"y\"".
            for (; i < bytes.size() && !IsSeparator(bytes[i]); ++i) field.text += bytes[i];
            // The length is taken before trailing blanks are trimmed, so those blanks count
            // against kMaxNumberBytes.
            field.length = field.text.size();
            while (!field.text.empty() && IsBlank(field.text.back())) field.text.pop_back();
        }
        // Both flags are cleared first because the last field of the file has no separator after
        // it.
        comma_before = false;
        cr_before = false;
        if (i < bytes.size()) {
            comma_before = bytes[i] == ',';
            cr_before = bytes[i] == '\r';
            ++i;
        }
        fields.push_back(std::move(field));
    }
}

bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    // digits counts both sides of the point, so "." is rejected while ".5" and "5." pass.
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'E' && text[i] != 'e') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponent_digits;
    // The exponent needs a digit and must end the text, so "1e", "1e+" and "1e5x" are rejected.
    return exponent_digits > 0 && i == text.size();
}

NumberStatus ReadDouble(std::string_view text, double& value) {
    // The length is checked before any scan, and for kTooLong and kOutOfRange the value is left
    // untouched.
    if (text.size() > kMaxNumberBytes) return NumberStatus::kTooLong;
    if (!IsDecimalNumber(text)) {
        value = 0;
        return NumberStatus::kNotANumber;
    }
    // strtod rounds correctly; the tests run in the C locale, where the point
    // is the decimal separator.
    const std::string copy(text);
    // errno is cleared because strtod sets it only on error.
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), nullptr);
    // Overflow gives ERANGE with an infinity and is rejected. Underflow may also set ERANGE, but
    // its result is finite, so "1e-400" reads as 0.
    if (errno == ERANGE && std::isinf(parsed)) return NumberStatus::kOutOfRange;
    value = parsed;  // a value too small for a double has become 0
    return NumberStatus::kOk;
}

NumberStatus ReadInteger(std::string_view text, std::int64_t low, std::int64_t high,
                         std::int64_t& value) {
    if (text.size() > kMaxNumberBytes) return NumberStatus::kTooLong;
    if (!IsDecimalNumber(text)) {
        value = 0;
        return NumberStatus::kNotANumber;
    }
    // Leading zeros are stripped so that integer_digits counts significant digits before the
    // point; it may go negative. For "0.051e1", "0051" with 1 becomes "51" with -1.
    DecimalParts parts = Split(text);
    std::size_t zeros = 0;
    while (zeros < parts.digits.size() && parts.digits[zeros] == '0') ++zeros;
    parts.digits.erase(0, zeros);
    parts.integer_digits -= static_cast<long long>(zeros);
    std::int64_t magnitude = 0;
    // A value made only of zeros leaves digits empty, so it reads as 0 whatever its exponent, as
    // "0e999999999999" does.
    if (!parts.digits.empty()) {
        // Digits before the point once the exponent is applied.
        const long long before_point = parts.integer_digits + parts.exponent;
        // Up to 18 digits always fit in int64, so a longer integer part is rejected without being
        // built.
        if (before_point > 18) return NumberStatus::kOutOfRange;
        // Below 0.1 the value rounds to 0.
        std::string fraction;
        if (before_point >= 0) {
            const auto count = static_cast<std::size_t>(before_point);
            std::string integer = parts.digits.substr(0, count);
            // When the exponent moves the point past the digits, zeros are padded in: for "1e4",
            // digits is "1" and before_point is 5, so integer becomes "10000".
            integer.resize(count, '0');
            fraction = count < parts.digits.size() ? parts.digits.substr(count) : "";
            for (char c : integer) magnitude = magnitude * 10 + (c - '0');
        }
        // Half to even on the exact digits.
        if (!fraction.empty()) {
            // Any nonzero digit after the first fraction digit means the value is above the half.
            // For "2.5", magnitude 2 is even and stays 2; "3.5" becomes 4;
            // "2.50000000000000000001" becomes 3.
            const bool beyond_half = fraction.find_first_not_of('0', 1) != std::string::npos;
            if (fraction[0] > '5' || (fraction[0] == '5' && (beyond_half || magnitude % 2 == 1))) {
                ++magnitude;
            }
        }
    }
    // The rounding works on the magnitude, so negatives round symmetrically: "-2.5" gives -2, and
    // "-32768.5" gives -32768.
    const std::int64_t result = parts.negative ? -magnitude : magnitude;
    // The range is checked after rounding, so "32767.5" becomes 32768 and is out of range, while
    // value keeps what it held.
    if (result < low || result > high) return NumberStatus::kOutOfRange;
    value = result;
    return NumberStatus::kOk;
}

NumberStatus ReadDouble(const Field& field, double& value) {
    // The length in the file includes the trailing blanks trimmed from text, so a field can be too
    // long even when its text is not.
    if (field.length > kMaxNumberBytes) return NumberStatus::kTooLong;
    return ReadDouble(field.text, value);
}

NumberStatus ReadInteger(const Field& field, std::int64_t low, std::int64_t high,
                         std::int64_t& value) {
    if (field.length > kMaxNumberBytes) return NumberStatus::kTooLong;
    return ReadInteger(field.text, low, high, value);
}

// The file is read in order: two titles, the condition line, a label, B, a label, n, B samples,
// then 16 trailer fields; fields after them are not read. On failure the record keeps whatever was
// stored so far, and ok stays false.
Record ReadRecordFile(std::string_view bytes, const RecordLimits& limits) {
    Record record;
    Fields fields(bytes);
    try {
        fields.Take("the first title");
        fields.Take("the second title");
        record.condition = fields.Take("the condition line").text;
        fields.Take("the label of B");
        const Field& b_field = fields.Take("B");
        std::int64_t samples = 0;
        // A B that is not a number reads as 0, which passes these checks as zero samples.
        if (const NumberStatus status = ReadInteger(b_field, INT32_MIN, INT32_MAX, samples);
            status == NumberStatus::kOutOfRange || status == NumberStatus::kTooLong ||
            samples < 0 || samples > limits.most_samples) {
            throw Fields::Failure{b_field.offset, "B is out of range"};
        }
        fields.Take("the label of n");
        const Field& n_field = fields.Take("n");
        std::int64_t size = 0;
        if (const NumberStatus status = ReadInteger(n_field, INT32_MIN, INT32_MAX, size);
            status == NumberStatus::kOutOfRange || status == NumberStatus::kTooLong || size < 1 ||
            size > limits.most_individuals) {
            throw Fields::Failure{n_field.offset, "n is out of range"};
        }
        // These casts keep the values because ReadInteger bounded both of them to the int32 range.
        record.samples = static_cast<std::int32_t>(samples);
        record.sample_size = static_cast<std::int32_t>(size);
        // counts_read is set before the samples are read, so a later failure still reports B and
        // n.
        record.counts_read = true;
        ReadSamples(fields, record);
        for (int k = 1; k <= 16; ++k) fields.Take("trailer field " + std::to_string(k));
        record.ok = true;
    } catch (const Fields::Failure& failure) {
        record.error_offset = failure.offset;
        record.error = failure.what;
    }
    return record;
}

}  // namespace korvex::reference
