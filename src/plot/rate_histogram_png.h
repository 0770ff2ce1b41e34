// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "plot/rate_histogram.h"

class QGuiApplication;

namespace korvex::plot {

// Qt paints text only once a QGuiApplication exists. korvex-cli shows no
// window, so unless QT_QPA_PLATFORM names a platform it takes the offscreen
// one, which needs no display. Where the process has a Qt application
// already (a test's), that one serves.
class DrawingApplication {
  public:
    DrawingApplication();
    ~DrawingApplication();
    DrawingApplication(const DrawingApplication&) = delete;
    DrawingApplication& operator=(const DrawingApplication&) = delete;

  private:
    std::unique_ptr<QGuiApplication> application_;
};

// The SVG picture (RateHistogramSvg) drawn into a PNG of the same size, so
// that both pictures show the same. Needs a DrawingApplication (or another
// Qt application) alive.
std::string PngOfSvg(const std::string& svg);

// Writes both pictures; a file that cannot be written is a ReportWriteError
// naming it, and no half-written picture is left.
void WriteRateHistogramPictures(const RateHistogram& histogram, const std::string& svg_path,
                                const std::string& png_path);

}  // namespace korvex::plot
