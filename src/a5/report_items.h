// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "common/number_text.h"

namespace korvex {

// The short number text of a whole number, kept ready for the small ones
// that fill the individual and count lines.
const std::string& ShortIntegerText(std::int32_t value);

// The lines of n whole numbers in short number text, joined by ",", at most
// 20 to a line, each line ended by CR LF; no line is empty.
template <typename Value>
std::string TwentyPerLine(const Value* values, std::int32_t n) {
    constexpr std::int32_t kNumbersPerLine = 20;
    std::string lines;
    for (std::int32_t i = 0; i < n; ++i) {
        lines += ShortIntegerText(values[i]);
        if (i + 1 == n || (i + 1) % kNumbersPerLine == 0) {
            lines += "\r\n";
        } else {
            lines += ',';
        }
    }
    return lines;
}

// The rule that separates the entries of the A5 reports: a line of 72
// characters c, ended by CR LF.
std::string Rule(char c);

}  // namespace korvex
