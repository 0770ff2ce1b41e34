// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvex {

// Decimal numbers as the record file and the input boxes write them: an
// optional sign, digits with an optional point (at least one digit), and an
// optional exponent (E or e, an optional sign, digits). No "inf", "nan",
// hexadecimal or blanks.

enum class DecimalStatus {
    kOk,          // the value is stored
    kNotANumber,  // the text is not wholly a decimal number
    kOutOfRange,  // a number whose magnitude is beyond the largest double
};

// Length of the longest leading part of text that is a decimal number; 0 when
// text does not begin with one.
std::size_t DecimalPrefixLength(std::string_view text);

// Converts text that must be wholly a decimal number, correctly rounded. A
// value too small for a double reads as 0 of the same sign.
DecimalStatus ParseDecimal(std::string_view text, double& value);

// Rounds text that must be wholly a decimal number to the nearest integer,
// half to even, on its exact decimal value (a double would first round
// "2.50000000000000000001" to the tie 2.5). Magnitudes of 1E18 and more are
// out of range.
DecimalStatus RoundDecimalToInteger(std::string_view text, std::int64_t& value);

}  // namespace korvex
