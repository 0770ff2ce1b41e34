// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "plot/rate_histogram.h"

namespace korvex::plot {

// The picture's size in pixels.
inline constexpr int kPictureWidth = 960;
inline constexpr int kPictureHeight = 600;

// The fonts of the picture's texts, the first one found. Arial and
// Helvetica have Liberation Sans' widths, so the notes' box fits wherever
// the picture is opened.
inline constexpr std::string_view kSvgFontFamilies =
    "Liberation Sans, Arial, Helvetica, sans-serif";
inline constexpr std::string_view kSvgFirstFontFamily = "Liberation Sans";

// The histogram as an SVG document, written in plain C++ so that every build
// (Windows' too, which has no Qt) writes the very same bytes; the PNG is
// drawn from it where Qt is at hand.
std::string RateHistogramSvg(const RateHistogram& histogram);

// Writes it; a file that cannot be written is a ReportWriteError naming it,
// and no half-written picture is left.
void WriteRateHistogramSvg(const RateHistogram& histogram, const std::string& svg_path);

}  // namespace korvex::plot
