#pragma once

#include <cstddef>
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

}  // namespace korvex
