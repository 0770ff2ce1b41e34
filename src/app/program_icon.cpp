// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_icon.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>

namespace korvex::app {
namespace {

// The start-up picture's colours, so that the menu entry looks like the
// window it opens.
const QColor kSkyTop(16, 42, 110);
const QColor kSkyBottom(40, 150, 170);
const QColor kCard(255, 255, 255, 235);
const QColor kAxisGrey(60, 60, 60);
const QColor kFecundityBar(240, 150, 40);
const QColor kSurvivalGreen(20, 110, 60);
const QColor kReplicateGreen(40, 140, 90, 110);

// The plot in icon units. The lines are thick enough to stay a pixel wide
// at 16 x 16, where one pixel is 16 units.
const QRectF kPlot(60, 70, 150, 118);
constexpr qreal kAxisWidth = 10;
constexpr qreal kSurvivalWidth = 16;
constexpr qreal kReplicateWidth = 7;

// Survival falls from 1 to 0 around the age kHalfSurvivalAge, as in the
// start-up picture; the replicates are the same curve moved along the ages.
constexpr double kHalfSurvivalAge = 0.6;
constexpr double kSurvivalSteepness = 11.0;
constexpr std::array<double, 2> kReplicateShifts{-0.07, 0.07};

// m(x) over the adult ages: a few wide bars, which stay apart at the
// smallest sizes, rising to a peak and falling again, as shares of the
// plot's height.
constexpr double kFirstAdultAge = 0.28;
constexpr std::array<double, 5> kFecundityHeights{0.28, 0.62, 0.8, 0.5, 0.2};

double Survival(double age) {
    return 1.0 / (1.0 + std::exp(kSurvivalSteepness * (age - kHalfSurvivalAge)));
}

QPointF AtAge(double age, double share_of_height) {
    return {kPlot.left() + age * kPlot.width(), kPlot.bottom() - share_of_height * kPlot.height()};
}

// The curve over the plot's ages only, with the ages moved by `shift`: the
// replicates end where the plot does instead of being clipped, which an SVG
// file would not keep.
QPainterPath SurvivalPath(double shift) {
    constexpr int kPoints = 48;
    QPainterPath path(AtAge(0, Survival(-shift)));
    for (int i = 1; i <= kPoints; ++i) {
        const double age = i / static_cast<double>(kPoints);
        path.lineTo(AtAge(age, Survival(age - shift)));
    }
    return path;
}

void DrawSkyAndCard(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, kProgramIconUnits);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    painter.setBrush(kCard);
    painter.drawRoundedRect(QRectF(28, 36, 200, 184), 22, 22);
}

void DrawAxes(QPainter& painter) {
    painter.setPen(QPen(kAxisGrey, kAxisWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(
        std::array{kPlot.topLeft(), kPlot.bottomLeft(), kPlot.bottomRight()}.data(), 3);
}

void DrawFecundityBars(QPainter& painter) {
    const double step = (1.0 - kFirstAdultAge) / kFecundityHeights.size();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFecundityBar);
    for (std::size_t i = 0; i < kFecundityHeights.size(); ++i) {
        const double from = kFirstAdultAge + static_cast<double>(i) * step;
        // A gap of a quarter of the step between bars; the bars stand on the axis.
        painter.drawRect(QRectF(AtAge(from + step / 8, kFecundityHeights[i]),
                                AtAge(from + step * 7 / 8, 0) - QPointF(0, kAxisWidth / 2)));
    }
}

void DrawSurvivalCurves(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kReplicateGreen, kReplicateWidth, Qt::SolidLine, Qt::RoundCap));
    for (const double shift : kReplicateShifts) painter.drawPath(SurvivalPath(shift));
    painter.setPen(QPen(kSurvivalGreen, kSurvivalWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(SurvivalPath(0));
}

}  // namespace

void PaintProgramIcon(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSkyAndCard(painter);
    DrawFecundityBars(painter);
    DrawAxes(painter);
    DrawSurvivalCurves(painter);
    painter.restore();
}

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / static_cast<qreal>(kProgramIconUnits),
                  size / static_cast<qreal>(kProgramIconUnits));
    PaintProgramIcon(painter);
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    }
    return icon;
}

}  // namespace korvex::app
