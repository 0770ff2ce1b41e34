#include "common/decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace korvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// Whether a number that from_chars found out of range is too large (rather
// than too small): the decimal exponent of its first non-zero digit decides.
bool IsOverflow(std::string_view text) {
    long long magnitude = 0;
    bool seen_nonzero = false;
    bool after_point = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            after_point = true;
        } else if (IsDigit(c)) {
            if (!seen_nonzero && c != '0') seen_nonzero = true;
            if (seen_nonzero && !after_point) ++magnitude;
            if (!seen_nonzero && after_point) --magnitude;
        }
    }
    long long exponent = 0;
    bool negative = false;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size() && exponent < 1'000'000'000; ++i) exponent = exponent * 10 + (text[i] - '0');
    }
    return magnitude + (negative ? -exponent : exponent) > 0;
}

}  // namespace

std::size_t DecimalPrefixLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t integer_end = SkipDigits(text, i);
    std::size_t end = integer_end;
    bool has_digits = integer_end > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction_end = SkipDigits(text, end + 1);
        has_digits = has_digits || fraction_end > end + 1;
        end = fraction_end;
    }
    if (!has_digits) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent_end = SkipDigits(text, j);
        if (exponent_end > j) end = exponent_end;
    }
    return end;
}

namespace {

// Decimals of at most 15 digits whose power of ten is at most 22 in size:
// both the digits and the power are exact doubles, so one correctly rounded
// multiplication or division gives the double a full conversion gives. This
// is the shape of nearly every R0 and lambda. Returns false for any other
// text, which then takes the full road.
bool FastDecimal(std::string_view text, double& value) {
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t size = text.size();
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; i < size && IsDigit(text[i]); ++i, ++count) digits = digits * 10 + static_cast<unsigned>(text[i] - '0');
    if (i < size && text[i] == '.') {
        for (++i; i < size && IsDigit(text[i]); ++i, ++count, ++fraction) {
            digits = digits * 10 + static_cast<unsigned>(text[i] - '0');
        }
    }
    if (count == 0 || count > 15) return false;
    int exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative_exponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
        const std::size_t first = i;
        for (; i < size && IsDigit(text[i]) && i - first < 3; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (i == first) return false;
        if (negative_exponent) exponent = -exponent;
    }
    if (i != size) return false;
    const int power = exponent - fraction;
    if (power < -22 || power > 22) return false;
    const auto mantissa = static_cast<double>(digits);
    const double magnitude = power < 0 ? mantissa / kPowers[-power] : mantissa * kPowers[power];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

DecimalStatus ParseDecimal(std::string_view text, double& value) {
    if (FastDecimal(text, value)) return DecimalStatus::kOk;
    if (text.empty() || DecimalPrefixLength(text) != text.size()) return DecimalStatus::kNotANumber;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        if (IsOverflow(text)) return DecimalStatus::kOutOfRange;
        magnitude = 0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return DecimalStatus::kNotANumber;
    }
    value = negative ? -magnitude : magnitude;
    return DecimalStatus::kOk;
}

DecimalStatus RoundDecimalToInteger(std::string_view text, std::int64_t& value) {
    if (text.empty() || DecimalPrefixLength(text) != text.size()) return DecimalStatus::kNotANumber;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') ++i;
    std::string digits;
    long long point = 0;  // digits before the decimal point
    for (; i < text.size() && IsDigit(text[i]); ++i, ++point) digits += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
    }
    long long exponent = 0;
    bool negative_exponent = false;
    if (i < text.size()) {  // E or e, an optional sign, digits
        ++i;
        if (text[i] == '+' || text[i] == '-') negative_exponent = text[i++] == '-';
        for (; i < text.size(); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
    }
    value = 0;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return DecimalStatus::kOk;
    digits.erase(0, first);
    point += (negative_exponent ? -exponent : exponent) - static_cast<long long>(first);
    if (point > 18) return DecimalStatus::kOutOfRange;
    if (point < 0) return DecimalStatus::kOk;  // below 0.1
    const auto whole = static_cast<std::size_t>(point);
    std::int64_t magnitude = 0;
    for (std::size_t k = 0; k < whole; ++k) {
        magnitude = magnitude * 10 + (k < digits.size() ? digits[k] - '0' : 0);
    }
    if (whole < digits.size()) {
        const char next = digits[whole];
        const bool beyond_half = digits.find_first_not_of('0', whole + 1) != std::string::npos;
        if (next > '5' || (next == '5' && (beyond_half || magnitude % 2 == 1))) ++magnitude;
    }
    value = negative ? -magnitude : magnitude;
    return DecimalStatus::kOk;
}

}  // namespace korvex
