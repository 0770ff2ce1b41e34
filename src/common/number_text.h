// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvex {

// The standard number text: at most 15 significant digits (the exact binary
// value correctly rounded, ties to even), no trailing zeros, no point for whole
// numbers, "0." before magnitudes below 1, and the exponent form (1E-05,
// 6.12344583768861E+103) for rounded magnitudes of 1E15 and above or below
// 1E-4. -0 is written "0". Non-finite values never reach a report; they are
// written "0" as well.
std::string StandardNumberText(double value);

// A number for the eye, as the pictures write it: correctly rounded to at
// most `significant_digits` digits (1 to 15; ties to even), no trailing
// zeros, the digits before the point grouped in thousands by commas
// ("55.66", "150,000", "-1,234.5"). Magnitudes whose rounded value is 1E15
// and above or below 1E-4 take the exponent form of the standard number text
// ("1.235E-05"); -0 and non-finite values are "0".
std::string GroupedNumberText(double value, int significant_digits);

// One blank and the standard number text; a value between 0 and 1 loses the
// zero before its point (" .85"), a negative value has its minus sign in
// place of the blank ("-0.85").
std::string ShortNumberText(double value);

// The shortest text that reads back to the very same double, as
// std::to_chars(value) writes it: "2.25", "0.3333333333333333", "1e+30",
// "1e-07", "-0", "304112751022080000". For files that other programs read
// (korvex-cli's CSV), not for reports. Non-finite values never reach it.
std::string RoundTripNumberText(double value);

// The same text made without std::to_chars, which some C++ libraries
// (emscripten's) lack for doubles; RoundTripNumberText uses it there, and
// the tests hold it to std::to_chars where both exist.
std::string RoundTripNumberTextBySearch(double value);

}  // namespace korvex
