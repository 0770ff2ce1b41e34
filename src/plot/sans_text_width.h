// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace korvex::plot {

// The width in pixels of a line of `text` (UTF-8) in Liberation Sans at
// `pixels` pixels, as a layout of the font without hinting or kerning sets
// it. Arial and Helvetica, which viewers put in its place where it is
// missing, have the same widths. Letters beyond ASCII count as wide as a
// digit: the texts that are measured are numbers and words of ours.
double SansTextWidth(std::string_view text, double pixels);

// Where the font's letters reach above and below the baseline, in ems.
inline constexpr double kSansAscent = 1854.0 / 2048;
inline constexpr double kSansDescent = 434.0 / 2048;

}  // namespace korvex::plot
