// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "plot/rate_histogram.h"
#include "plot/svg_document.h"

namespace korvex::plot {

// The histogram as an SVG document, written in plain C++ so that every build
// (Windows' too, which has no Qt) writes the very same bytes; the PNG is
// drawn from it where Qt is at hand.
std::string RateHistogramSvg(const RateHistogram& histogram);

// Writes it; a file that cannot be written is a ReportWriteError naming it,
// and no half-written picture is left.
void WriteRateHistogramSvg(const RateHistogram& histogram, const std::string& svg_path);

}  // namespace korvex::plot
