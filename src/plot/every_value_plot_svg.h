// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "plot/every_value_plot.h"

namespace korvex::plot {

// The picture of every value as an SVG document of the histogram's size and
// fonts, written in plain C++ so that every build writes the same bytes.
std::string EveryValuePlotSvg(const EveryValuePlot& plot);

// Writes it; a file that cannot be written is a ReportWriteError naming it,
// and no half-written picture is left.
void WriteEveryValueSvg(const EveryValuePlot& plot, const std::string& svg_path);

}  // namespace korvex::plot
