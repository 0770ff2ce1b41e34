// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "plot/every_value_plot.h"

namespace korvex::plot {

// Writes the SVG and the PNG drawn from it (PngOfSvg, which needs a
// DrawingApplication alive); no half-written picture is left.
void WriteEveryValuePictures(const EveryValuePlot& plot, const std::string& svg_path,
                             const std::string& png_path);

}  // namespace korvex::plot
