// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/decimal.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace korvex {
namespace {

// A written exponent stops growing at this size. Every number is decided long
// before (no double and no 64-bit integer comes near 10 to that power), and
// the sums with digit counts below stay far from overflowing.
constexpr long long kExponentCap = 1'000'000'000;

// Integers of at most 15 digits and powers of ten up to 1E22 are exact
// doubles, so one correctly rounded multiplication or division of the two
// gives the double a full conversion gives.
constexpr long long kMaxExactDigits = 15;
constexpr long long kMaxExactPower = 22;
constexpr double kExactPowersOfTen[kMaxExactPower + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Rounded integers keep at most 18 digits before the point: every such value,
// even rounded up to 1E18, fits an int64_t.
constexpr long long kMaxIntegerDigits = 18;

constexpr std::size_t kNoDigit = std::string_view::npos;

// What one walk over a text finds of the decimal number it begins with. Every
// question asked of a decimal is answered from here, so all of them agree on
// where the number ends and what its digits are.
struct DecimalScan {
    std::size_t length = 0;          // of the leading decimal number; 0 when there is none
    bool whole = false;              // the text is that number and nothing else
    bool negative = false;           // it begins with "-"
    std::size_t unsigned_begin = 0;  // just past the sign, if there is one
    std::size_t integer_end = 0;     // where the digits before the point end
    std::size_t fraction_begin = 0;  // the first digit after the point (integer_end without one)
    long long fraction_digits = 0;   // digits written after the point
    std::size_t digits_end = 0;      // where the digits end and the exponent, if any, begins
    // The significant digits run from the first non-zero digit to the last
    // digit written, trailing zeros included; a zero has none.
    std::size_t first_significant = kNoDigit;  // where the first of them is
    std::size_t last_nonzero = kNoDigit;       // where the last non-zero digit is
    long long significant_digits = 0;          // how many there are
    std::uint64_t significant_value = 0;       // their value, read only when there are at most 15
    long long exponent = 0;  // as written after the E, capped at kExponentCap in size
    // The number is 0.d1d2d3... times ten to this power, d1 being the first
    // significant digit: it says at once how large the number is.
    long long point_position = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The significant digits as TakeDigits gathers them, across the point.
struct SignificantDigits {
    std::size_t first = kNoDigit;  // where the first non-zero digit is
    std::uint64_t value = 0;  // the digits from there on, wrapping long after it stops being read
};

// Takes the digits from `i` on and returns where they end. Leading zeros
// (before or after the point) only move the point. The loop keeps the value
// in a local: the text's chars may alias `digits`, whose member would be
// stored and reloaded at every digit.
[[gnu::always_inline]] inline std::size_t TakeDigits(std::string_view text, std::size_t i,
                                                     SignificantDigits& digits) {
    const std::size_t size = text.size();
    if (digits.first == kNoDigit) {
        while (i < size && text[i] == '0') ++i;
        if (i == size || !IsDigit(text[i])) return i;
        digits.first = i;
    }
    std::uint64_t value = digits.value;
    for (; i < size && IsDigit(text[i]); ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    digits.value = value;
    return i;
}

// `i` is on an E or e. Returns where the exponent ends, or `i` itself when no
// digits follow: "2E" is the number 2 followed by text.
std::size_t TakeExponent(std::string_view text, std::size_t i, long long& exponent) {
    const std::size_t size = text.size();
    std::size_t j = i + 1;
    bool negative = false;
    if (j < size && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    const std::size_t first = j;
    long long magnitude = 0;
    for (; j < size && IsDigit(text[j]); ++j) {
        if (magnitude < kExponentCap) magnitude = magnitude * 10 + (text[j] - '0');
    }
    if (j == first) return i;
    exponent = negative ? -magnitude : magnitude;
    return j;
}

// Counts the significant digits and places the point against the first of
// them.
[[gnu::always_inline]] inline void MeasureSignificantDigits(std::string_view text,
                                                            DecimalScan& scan) {
    if (scan.first_significant == kNoDigit) return;
    // The last non-zero digit is found from the end, past trailing zeros
    // only: tracking it digit by digit would cost a branch that the random
    // digits of R0s and lambdas mispredict.
    std::size_t last_nonzero = scan.digits_end - 1;
    while (text[last_nonzero] == '0' || text[last_nonzero] == '.') --last_nonzero;
    scan.last_nonzero = last_nonzero;
    const bool point_between = scan.first_significant < scan.integer_end;
    const std::size_t point_bytes = point_between ? scan.fraction_begin - scan.integer_end : 0;
    scan.significant_digits =
        static_cast<long long>(scan.digits_end - scan.first_significant - point_bytes);
    const std::size_t point = point_between ? scan.integer_end : scan.fraction_begin;
    scan.point_position = static_cast<long long>(point) -
                          static_cast<long long>(scan.first_significant) + scan.exponent;
}

// An optional sign, digits with an optional point (at least one digit), and
// an optional exponent, in one walk. The walk keeps what it finds in locals
// and fills the scan once at the end: filled member by member, the scan would
// be cleared and written through memory on every call.
[[gnu::always_inline]] inline DecimalScan ScanDecimal(std::string_view text) {
    const std::size_t size = text.size();
    const bool negative = size > 0 && text[0] == '-';
    const std::size_t unsigned_begin = size > 0 && (negative || text[0] == '+') ? 1 : 0;
    SignificantDigits digits;
    std::size_t i = TakeDigits(text, unsigned_begin, digits);
    const std::size_t integer_end = i;
    std::size_t fraction_begin = i;
    if (i < size && text[i] == '.') {
        fraction_begin = i + 1;
        i = TakeDigits(text, fraction_begin, digits);
    }
    if (integer_end == unsigned_begin && i == fraction_begin) return DecimalScan{};  // no digits
    const std::size_t digits_end = i;
    long long exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) i = TakeExponent(text, i, exponent);
    DecimalScan scan{.length = i,
                     .whole = i == size,
                     .negative = negative,
                     .unsigned_begin = unsigned_begin,
                     .integer_end = integer_end,
                     .fraction_begin = fraction_begin,
                     .fraction_digits = static_cast<long long>(digits_end - fraction_begin),
                     .digits_end = digits_end,
                     .first_significant = digits.first,
                     .significant_value = digits.value,
                     .exponent = exponent};
    MeasureSignificantDigits(text, scan);
    return scan;
}

// Where the significant digit of rank `rank` (0 for the first) is, passing
// over the point.
std::size_t DigitPosition(const DecimalScan& scan, long long rank) {
    std::size_t at = scan.first_significant + static_cast<std::size_t>(rank);
    if (scan.first_significant < scan.integer_end && at >= scan.integer_end) {
        at += scan.fraction_begin - scan.integer_end;
    }
    return at;
}

// Nearly every R0 and lambda has at most 15 digits and a small power of ten:
// those take one exact operation instead of a full conversion. Returns false
// for any other number.
bool ConvertExactly(const DecimalScan& scan, double& magnitude) {
    if (scan.significant_digits > kMaxExactDigits) return false;
    // A capped exponent no longer gives the power.
    if (scan.exponent >= kExponentCap || scan.exponent <= -kExponentCap) return false;
    const long long power = scan.exponent - scan.fraction_digits;
    if (power < -kMaxExactPower || power > kMaxExactPower) return false;
    const auto digits = static_cast<double>(scan.significant_value);
    magnitude = power < 0 ? digits / kExactPowersOfTen[-power] : digits * kExactPowersOfTen[power];
    return true;
}

// The full, correctly rounded conversion of a number written without its
// sign (see DecimalScan). A magnitude beyond the largest double is out of
// range; one below the smallest reads as 0, as fast_float rounds it. It takes
// plain numbers rather than the scan, so that the scan can live in registers.
DecimalStatus ConvertFully(std::string_view digits, double& magnitude) {
    const char* const end = digits.data() + digits.size();
    const auto result = fast_float::from_chars(digits.data(), end, magnitude);
    if (result.ec != std::errc() || result.ptr != end) return DecimalStatus::kNotANumber;
    // The scan let only digits, a point and an exponent through, so infinity
    // can only mean a value too large.
    if (std::isinf(magnitude)) return DecimalStatus::kOutOfRange;
    return DecimalStatus::kOk;
}

// The digits before the point, with zeros where the exponent moves the point
// past the last digit written; at most kMaxIntegerDigits of them.
std::int64_t IntegerPart(std::string_view text, const DecimalScan& scan) {
    std::int64_t integer_part = 0;
    for (long long rank = 0; rank < scan.point_position; ++rank) {
        const int digit =
            rank < scan.significant_digits ? text[DigitPosition(scan, rank)] - '0' : 0;
        integer_part = integer_part * 10 + digit;
    }
    return integer_part;
}

// Whether the digits after the integer part push it up, half to even: the
// first of them decides unless it is a 5, then any non-zero digit after the
// 5, then the parity.
bool RoundsUp(std::string_view text, const DecimalScan& scan, std::int64_t integer_part) {
    const long long next_rank = scan.point_position;
    if (next_rank >= scan.significant_digits) return false;
    const std::size_t next_at = DigitPosition(scan, next_rank);
    const char next = text[next_at];
    if (next != '5') return next > '5';
    return scan.last_nonzero > next_at || integer_part % 2 == 1;
}

}  // namespace

std::size_t DecimalPrefixLength(std::string_view text) {
    return ScanDecimal(text).length;
}

DecimalStatus ParseDecimal(std::string_view text, double& value) {
    const DecimalScan scan = ScanDecimal(text);
    if (!scan.whole) return DecimalStatus::kNotANumber;
    double magnitude = 0;
    if (!ConvertExactly(scan, magnitude)) {
        const DecimalStatus status = ConvertFully(text.substr(scan.unsigned_begin), magnitude);
        if (status != DecimalStatus::kOk) return status;
    }
    value = scan.negative ? -magnitude : magnitude;
    return DecimalStatus::kOk;
}

DecimalStatus RoundDecimalToInteger(std::string_view text, std::int64_t& value) {
    const DecimalScan scan = ScanDecimal(text);
    if (!scan.whole) return DecimalStatus::kNotANumber;
    value = 0;
    if (scan.significant_digits == 0) return DecimalStatus::kOk;
    if (scan.point_position > kMaxIntegerDigits) return DecimalStatus::kOutOfRange;
    if (scan.point_position < 0) return DecimalStatus::kOk;  // below 0.1
    std::int64_t magnitude = IntegerPart(text, scan);
    if (RoundsUp(text, scan, magnitude)) ++magnitude;
    value = scan.negative ? -magnitude : magnitude;
    return DecimalStatus::kOk;
}

}  // namespace korvex
