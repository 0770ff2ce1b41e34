// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace korvex {

// A number typed into an input box: blanks, tabs and line feeds are ignored
// wherever they stand ("1 2.5" reads 12.5), then the longest leading decimal
// number counts. Text without a number, an empty answer and a cancelled box
// read as 0.
struct TypedNumber {
    double value = 0;
    bool out_of_range = false;  // the number is beyond the range of a double
};

TypedNumber ReadTypedNumber(std::string_view answer);

}  // namespace korvex
