// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_argument.h"

#include <charconv>
#include <cmath>

namespace korvex::cli {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at` on; returns how many.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - from;
}

// Sign, digits with at most one point (a digit on at least one side), and
// an optional exponent: the only form from_chars is then asked to read.
bool IsPlainDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += SkipDigits(text, at);
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (SkipDigits(text, at) == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ReadStrictNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!IsPlainDecimal(text)) return std::nullopt;
    // from_chars takes no plus sign.
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double NumberArgument(std::string_view argument, std::string_view text) {
    if (const auto value = ReadStrictNumber(text)) return *value;
    throw UsageError("korvex-cli: " + std::string(argument) + " expects a number, got \"" +
                     std::string(text) + "\"");
}

}  // namespace korvex::cli
