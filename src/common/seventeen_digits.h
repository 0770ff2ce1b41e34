// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex {

// Writes a finite double with 17 significant digits, as printf's "%.17g"
// writes it in the C locale ("2.25", "3.3999999999999999",
// "1.3805359144430817e+102"), at `out`, and returns the end: at most 32
// characters. Every double has its own such text, and a reader that scales
// the digits in long double and rounds twice (R's read.csv) still reads the
// very double back.
char* WriteSeventeenDigits(char* out, double value);

}  // namespace korvex
