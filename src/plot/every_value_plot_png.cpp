// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/every_value_plot_png.h"

#include "common/report_file.h"
#include "plot/every_value_plot_svg.h"
#include "plot/rate_histogram_png.h"

namespace korvex::plot {

void WriteEveryValuePictures(const EveryValuePlot& plot, const std::string& svg_path,
                             const std::string& png_path) {
    const std::string svg = EveryValuePlotSvg(plot);
    const std::string png = PngOfSvg(svg);
    // Both pictures are drawn in memory before either file is opened, so a failure while drawing
    // writes neither file. The SVG is written first, then the PNG.
    for (const auto& [path, bytes] : {std::pair{&svg_path, &svg}, {&png_path, &png}}) {
        ReportFile file(*path);
        file.Write(*bytes);
        file.Close();
    }
}

}  // namespace korvex::plot
