// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/strict_number.h"

#include <cmath>

#include "common/decimal.h"

namespace korvex {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at` on; returns how many, and whether one of them is not 0.
std::size_t SkipDigits(std::string_view text, std::size_t& at, bool& nonzero) {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) nonzero |= text[at++] != '0';
    return at - from;
}

// Sign, digits with at most one point (a digit on at least one side), and an
// optional exponent. `nonzero`: whether a digit before the exponent is not 0.
bool IsPlainDecimal(std::string_view text, bool& nonzero) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = SkipDigits(text, at, nonzero);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += SkipDigits(text, at, nonzero);
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        bool exponent_nonzero = false;
        if (SkipDigits(text, at, exponent_nonzero) == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ReadStrictNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    bool nonzero = false;
    if (!IsPlainDecimal(text, nonzero)) return std::nullopt;
    double value = 0;
    if (ParseDecimal(text, value) != DecimalStatus::kOk || !std::isfinite(value)) {
        return std::nullopt;
    }
    // A number that is not 0 never silently reads as 0.
    if (value == 0 && nonzero) return std::nullopt;
    return value;
}

std::string NotANumberText(std::string_view typed_for, std::string_view text) {
    return std::string(typed_for) + " expects a number, got \"" + std::string(text) + "\"";
}

}  // namespace korvex
