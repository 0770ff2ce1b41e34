// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/decimal.h"

namespace korvex {
namespace {

constexpr int kSignificantDigits = 15;

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros, at least one
    int exponent = 0;    // value = 0.d1d2d3... x 10^(exponent + 1)
};

// |value| in scientific form with `digits` significant digits, from the
// exact binary value with ties rounded to even. std::to_chars does so
// whatever the C locale says; where the C++ library has no to_chars for
// doubles (emscripten's), snprintf does the same, and there "C" is the only
// locale.
std::string_view ScientificText(double value, int digits, char (&buffer)[64]) {
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, digits - 1);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
#else
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    return {buffer, static_cast<std::size_t>(length)};
#endif
}

// Rounds |value| to `digits` significant digits.
Decimal RoundToDigits(double value, int digits) {
    char buffer[64];
    const std::string_view text = ScientificText(std::fabs(value), digits, buffer);
    const auto e = text.find('e');

    Decimal decimal;
    decimal.negative = std::signbit(value);
    for (char c : text.substr(0, e)) {
        if (c != '.') decimal.digits += c;
    }
    decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

std::string ExponentForm(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
    text += d.exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string PlainForm(const Decimal& d) {
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const auto integer_digits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= integer_digits) {
        return d.digits + std::string(integer_digits - d.digits.size(), '0');
    }
    return d.digits.substr(0, integer_digits) + '.' + d.digits.substr(integer_digits);
}

bool NeedsExponentForm(const Decimal& d) {
    return d.exponent >= kSignificantDigits || d.exponent < -4;
}

// Commas between each three digits before the point.
std::string GroupThousands(const std::string& plain) {
    const std::size_t whole_digits = std::min(plain.find('.'), plain.size());
    std::string grouped;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && i < whole_digits && (whole_digits - i) % 3 == 0) grouped += ',';
        grouped += plain[i];
    }
    return grouped;
}

// The fewest significant digits (1 to 17) whose correctly rounded text reads
// back to `value`; of the texts with that many digits, the rounded one is the
// nearest, as std::to_chars chooses. value is finite and positive.
Decimal ShortestRoundTripDecimal(double value) {
    char buffer[64];
    for (int digits = 1;; ++digits) {
        const int length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        const std::string_view text(buffer, static_cast<std::size_t>(length));
        double read = 0;
        if (digits < 17 && (ParseDecimal(text, read) != DecimalStatus::kOk || read != value)) {
            continue;
        }
        Decimal decimal;
        const auto e = text.find('e');
        for (char c : text.substr(0, e)) {
            if (c != '.') decimal.digits += c;
        }
        decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
        while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
        return decimal;
    }
}

// std::to_chars's exponent form: "1e+30", "2.5e-07" (two exponent digits at
// least).
std::string RoundTripExponentForm(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
    text += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

}  // namespace

std::string RoundTripNumberTextBySearch(double value) {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Decimal d = ShortestRoundTripDecimal(std::fabs(value));
    std::string plain = PlainForm(d);
    if (d.exponent >= static_cast<int>(d.digits.size())) {
        // A whole number too long for its shortest digits: std::to_chars
        // writes its exact value ("19979033885990842368"), as long.
        char buffer[320];
        plain.assign(buffer, static_cast<std::size_t>(
                                 std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value))));
    }
    const std::string exponent = RoundTripExponentForm(d);
    // The shorter form; the plain one when both are as long.
    return (std::signbit(value) ? "-" : "") + (plain.size() <= exponent.size() ? plain : exponent);
}

std::string RoundTripNumberText(double value) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
    return RoundTripNumberTextBySearch(value);
#endif
}

std::string StandardNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    const Decimal d = RoundToDigits(value, kSignificantDigits);
    return (d.negative ? "-" : "") + (NeedsExponentForm(d) ? ExponentForm(d) : PlainForm(d));
}

std::string GroupedNumberText(double value, int significant_digits) {
    if (value == 0 || !std::isfinite(value)) return "0";
    const Decimal d = RoundToDigits(value, std::clamp(significant_digits, 1, kSignificantDigits));
    return (d.negative ? "-" : "") +
           (NeedsExponentForm(d) ? ExponentForm(d) : GroupThousands(PlainForm(d)));
}

std::string ShortNumberText(double value) {
    std::string text = StandardNumberText(value);
    if (text[0] == '-') return text;
    if (text.starts_with("0.")) text.erase(0, 1);
    return ' ' + text;
}

}  // namespace korvex
