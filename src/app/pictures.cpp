// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/dedication.h"
#include "app/main_window_layout.h"
#include "app/twips.h"

namespace korvex::app {
namespace {

// The art's own colours, apart from the program's set that the widgets use:
// the chart's two rates keep theirs on the buttons' small pictures too.
const QColor kSurvivalGreen(20, 110, 60);
const QColor kFecundityOrange(200, 110, 20);
const QColor kAxisGrey(60, 60, 60);

// The chart of the start-up picture, over the ages 0..1: survival l(x) falls
// from 1 to 0 around kHalfSurvivalAge; fecundity m(x) is a hump over the
// adult ages with its peak at kPeakFecundityAge.
constexpr double kHalfSurvivalAge = 0.62;
constexpr double kSurvivalSteepness = 12.0;
constexpr double kFirstAdultAge = 0.3;
constexpr double kPeakFecundityAge = 0.55;
constexpr double kFecundityWidth = 0.14;

double Survival(double x) {
    return 1.0 / (1.0 + std::exp(kSurvivalSteepness * (x - kHalfSurvivalAge)));
}

double Fecundity(double x) {
    if (x < kFirstAdultAge) return 0.0;
    return std::exp(-std::pow((x - kPeakFecundityAge) / kFecundityWidth, 2.0));
}

// Four bootstrap replicates of the survival curve are drawn faintly beside
// it: the same curve moved along the ages by these shifts.
constexpr std::array<double, 4> kReplicateShifts{-0.05, -0.02, 0.025, 0.05};
constexpr double kLargestShift = 0.05;
static_assert(std::ranges::all_of(kReplicateShifts, [](double shift) {
    return shift <= kLargestShift && -shift <= kLargestShift;
}));

constexpr int kCurvePoints = 100;     // points of the curve over the ages 0..1
constexpr int kFecundityBars = 22;    // bars of m(x) over the ages 0..1
constexpr double kTallestBar = 0.75;  // the height of m(x) = 1, as a share of the plot's

// The plot inside the chart's white card: room for the axis titles on the
// left and below.
QRect PlotArea(const QRect& chart) {
    return chart.adjusted(52, 22, -24, -42);
}

// The survival curve in the plot's coordinates, built once for the curve and
// its replicates: it reaches kLargestShift beyond both ends of the ages, so
// that a moved copy still spans the whole plot, which clips it.
QPainterPath SurvivalPath(const QRect& plot) {
    const int margin = static_cast<int>(std::ceil(kLargestShift * kCurvePoints));
    QPainterPath path;
    for (int i = -margin; i <= kCurvePoints + margin; ++i) {
        const double x = i / static_cast<double>(kCurvePoints);
        const QPointF point(plot.left() + x * plot.width(),
                            plot.bottom() - Survival(x) * plot.height());
        if (i == -margin) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

void DrawTitle(QPainter& painter, const QRect& area) {
    painter.setPen(QColor(255, 255, 210));
    painter.setFont(WindowFont(kCentury, 30, true));
    painter.drawText(area.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Korvex A5"));
    painter.setPen(QColor(200, 230, 255));
    painter.setFont(WindowFont(kTimesNewRoman, 13, false));
    painter.drawText(area.adjusted(0, 62, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Bootstrap life tables, individual compositions and "
                                    "multinomial coefficients"));
}

void DrawCardAndAxes(QPainter& painter, const QRect& chart, const QRect& plot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(chart, 12, 12);
    painter.setPen(QPen(kAxisGrey, 1.5));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

void DrawFecundityBars(QPainter& painter, const QRect& plot) {
    const double bar_width = plot.width() / static_cast<double>(kFecundityBars);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 150, 40));
    for (int i = 0; i < kFecundityBars; ++i) {
        const double x = (i + 0.5) / kFecundityBars;
        const double height = Fecundity(x) * plot.height() * kTallestBar;
        if (height < 1) continue;
        painter.drawRect(
            QRectF(plot.left() + i * bar_width + 2, plot.bottom() - height, bar_width - 4, height));
    }
}

// Draws a curve over the plot's ages only; its line reaches past either end
// by half its width, as far as a line's square end would.
void DrawOverTheAges(QPainter& painter, const QPainterPath& curve, const QPen& pen,
                     const QRect& chart, const QRect& plot) {
    const qreal half_width = pen.widthF() / 2;
    painter.setClipRect(QRectF(plot.left() - half_width, chart.top(), plot.width() + 2 * half_width,
                               chart.height()));
    painter.setPen(pen);
    painter.drawPath(curve);
}

void DrawSurvivalCurves(QPainter& painter, const QRect& chart, const QRect& plot) {
    const QPainterPath survival = SurvivalPath(plot);
    const QPen replicate_pen(QColor(40, 140, 90, 90), 1.2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const double shift : kReplicateShifts) {
        DrawOverTheAges(painter, survival.translated(shift * plot.width(), 0), replicate_pen, chart,
                        plot);
    }
    DrawOverTheAges(painter, survival, QPen(kSurvivalGreen, 3.0), chart, plot);
    painter.restore();
}

void DrawChartTexts(QPainter& painter, const QRect& chart, const QRect& plot) {
    painter.setFont(WindowFont(kTimesNewRoman, 12, true));
    painter.setPen(kSurvivalGreen);
    painter.drawText(QPointF(plot.left() + 14, plot.top() + 18), QStringLiteral("l(x)"));
    // m(x) stands to the upper right of the bars' peak, as shares of the plot.
    constexpr QPointF kFecundityLabelAt(0.62, 0.2);
    painter.setPen(kFecundityOrange);
    painter.drawText(QPointF(plot.left() + plot.width() * kFecundityLabelAt.x(),
                             plot.top() + plot.height() * kFecundityLabelAt.y()),
                     QStringLiteral("m(x)"));
    painter.setPen(kAxisGrey);
    painter.setFont(WindowFont(kTimesNewRoman, 11, false));
    painter.drawText(QRect(plot.left(), plot.bottom() + 6, plot.width(), 20), Qt::AlignHCenter,
                     QStringLiteral("Age (x)"));
    painter.save();
    painter.translate(chart.left() + 22, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-60, -10, 120, 20), Qt::AlignCenter, QStringLiteral("Rate"));
    painter.restore();
}

void DrawChart(QPainter& painter, const QRect& chart) {
    const QRect plot = PlotArea(chart);
    DrawCardAndAxes(painter, chart, plot);
    DrawFecundityBars(painter, plot);
    DrawSurvivalCurves(painter, chart, plot);
    DrawChartTexts(painter, chart, plot);
}

// A piece of a parameter's name; subscripts are set smaller and lower.
struct Part {
    QString text{};
    bool subscript = false;
};

// Draws the parts right-aligned at `right`, on one baseline.
void DrawRightAligned(QPainter& painter, const std::vector<Part>& parts, qreal right,
                      qreal baseline, const QFont& font) {
    QFont small = font;
    small.setPixelSize(std::max(1, font.pixelSize() * 2 / 3));
    const QFontMetricsF normal_metrics(font);
    const QFontMetricsF small_metrics(small);
    const auto advance = [&](const Part& part) {
        return (part.subscript ? small_metrics : normal_metrics).horizontalAdvance(part.text);
    };
    qreal width = 0;
    for (const auto& part : parts) width += advance(part);
    qreal x = right - width;
    for (const auto& part : parts) {
        painter.setFont(part.subscript ? small : font);
        const qreal y = part.subscript ? baseline + font.pixelSize() / 4.0 : baseline;
        painter.drawText(QPointF(x, y), part.text);
        x += advance(part);
    }
}

void DrawTree(QPainter& painter, QPointF base) {
    QPainterPath trunk;
    trunk.moveTo(base.x() - 14, base.y());
    trunk.cubicTo(base.x() - 8, base.y() - 60, base.x() - 10, base.y() - 100, base.x() - 30,
                  base.y() - 150);
    trunk.lineTo(base.x() + 20, base.y() - 150);
    trunk.cubicTo(base.x() + 8, base.y() - 100, base.x() + 8, base.y() - 60, base.x() + 16,
                  base.y());
    trunk.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 75, 45));
    painter.drawPath(trunk);

    // The crown: overlapping balls of leaves, lit from the upper left.
    const std::array<QPointF, 7> crown{QPointF(0, -190),   QPointF(-55, -170), QPointF(55, -168),
                                       QPointF(-30, -225), QPointF(35, -222),  QPointF(-80, -205),
                                       QPointF(82, -200)};
    const std::array<qreal, 7> radii{62, 48, 50, 46, 46, 34, 34};
    for (std::size_t i = 0; i < crown.size(); ++i) {
        QRadialGradient leaves(base + crown[i] + QPointF(-12, -14), radii[i] * 1.3);
        leaves.setColorAt(0, QColor(120, 190, 90));
        leaves.setColorAt(1, QColor(40, 120, 50));
        painter.setBrush(leaves);
        painter.drawEllipse(base + crown[i], radii[i], radii[i]);
    }
}

void DrawOpenBook(QPainter& painter, QPointF centre) {
    painter.setPen(QPen(QColor(90, 70, 50), 1.5));
    for (const int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(centre);
        page.cubicTo(centre + QPointF(side * 40, -18), centre + QPointF(side * 90, -14),
                     centre + QPointF(side * 130, -4));
        page.lineTo(centre + QPointF(side * 118, 52));
        page.cubicTo(centre + QPointF(side * 80, 42), centre + QPointF(side * 36, 46),
                     centre + QPointF(0, 60));
        page.closeSubpath();
        painter.setBrush(QColor(252, 248, 235));
        painter.drawPath(page);
        painter.save();
        painter.setPen(QPen(QColor(150, 140, 120), 1));
        for (int line = 0; line < 5; ++line) {
            const qreal y = 4 + line * 8;
            painter.drawLine(centre + QPointF(side * 18, y), centre + QPointF(side * 104, y - 2));
        }
        painter.restore();
    }
}

// The dedication picture's landscape: sky, the setting sun on the horizon,
// and the hills.
constexpr int kHorizon = 300;
constexpr QPointF kSunCentre(520, kHorizon);
constexpr qreal kSunRadius = 110;

void DrawSkyAndSun(QPainter& painter, int width) {
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(0.7, QColor(250, 210, 160));
    sky.setColorAt(1, QColor(255, 190, 120));
    painter.fillRect(QRect(0, 0, width, kHorizon), sky);

    QRadialGradient sun(kSunCentre, kSunRadius);
    sun.setColorAt(0, QColor(255, 240, 170));
    sun.setColorAt(0.45, QColor(255, 210, 110));
    sun.setColorAt(1, QColor(255, 190, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(kSunCentre, kSunRadius, kSunRadius);
}

void DrawHills(QPainter& painter, int width, int height) {
    QPainterPath hills;
    hills.moveTo(0, kHorizon - 10);
    hills.cubicTo(180, kHorizon - 60, 380, kHorizon + 20, width, kHorizon - 30);
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    hills.closeSubpath();
    QLinearGradient grass(0, kHorizon - 60, 0, height);
    grass.setColorAt(0, QColor(120, 170, 80));
    grass.setColorAt(1, QColor(60, 110, 50));
    painter.setBrush(grass);
    painter.drawPath(hills);
}

void DrawDedicationTexts(QPainter& painter, int width) {
    painter.setPen(QColor(60, 40, 30));
    QFont title = WindowFont(kCentury, 30, false);
    title.setItalic(true);
    painter.setFont(title);
    const QRect text_area(300, 36, width - 320, 60);
    painter.drawText(text_area, Qt::AlignHCenter, QStringLiteral("To our teachers"));
    painter.setFont(WindowFont(kTimesNewRoman, 14, false));
    painter.drawText(text_area.translated(0, 54), Qt::AlignHCenter,
                     QStringLiteral("who showed us how to learn"));
}

void DrawFecundityIcon(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFecundityOrange);
    const std::array<int, 6> heights{3, 9, 15, 12, 7, 3};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        painter.drawRect(3 + static_cast<int>(i) * 5, 17 - heights[i], 4, heights[i]);
    }
}

// A curve of the icons: one cubic stroke from `from` to `to`.
void DrawIconCurve(QPainter& painter, QPointF from, QPointF bend1, QPointF bend2, QPointF to,
                   const QColor& colour) {
    QPainterPath path;
    path.moveTo(from);
    path.cubicTo(bend1, bend2, to);
    painter.setPen(QPen(colour, 2));
    painter.drawPath(path);
}

void DrawSurvivalIcon(QPainter& painter) {
    DrawIconCurve(painter, {2, 3}, {14, 3}, {18, 16}, {34, 16}, kSurvivalGreen);
}

// A rising curve cut off at an age by a red line.
void DrawCurtailedIcon(QPainter& painter) {
    DrawIconCurve(painter, {2, 16}, {10, 16}, {14, 3}, {22, 3}, QColor(30, 60, 160));
    painter.setPen(QPen(QColor(200, 30, 30), 2));
    painter.drawLine(24, 1, 24, 17);
}

}  // namespace

QPixmap StartUpPicture() {
    QPixmap pixmap(kStartUpPictureWidth, kStartUpPictureHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(16, 42, 110));
    sky.setColorAt(1, QColor(40, 150, 170));
    painter.fillRect(pixmap.rect(), sky);
    DrawTitle(painter, pixmap.rect());
    // The chart's card below the title, 28 pixels in from the sides and the bottom.
    DrawChart(painter, QRect(28, 100, pixmap.width() - 56, pixmap.height() - 124));
    return pixmap;
}

QPixmap PopulationParameterPicture(const QColor& background) {
    QPixmap pixmap(kParameterPictureWidth, kParameterPictureHeight);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const QFont font = WindowFont(kTimesNewRoman, 11.25, false);
    const std::array<std::vector<Part>, 6> rows{{
        {{QStringLiteral("Cohort size (N) =")}},
        {{QStringLiteral("Mean fecundity (F) =")}},
        {{QStringLiteral("Net reproductive rate (R")},
         {QStringLiteral("0"), true},
         {QStringLiteral(") =")}},
        {{QStringLiteral("Finite rate of increase (\u03BB) =")}},
        {{QStringLiteral("Intrinsic rate of increase (r) =")}},
        {{QStringLiteral("Mean generation time (T) =")}},
    }};
    // Each name stands on the middle of its text box's row, a little below it
    // so that the letters sit level with the box's text.
    constexpr qreal kTopMargin = 4;
    constexpr qreal kBaselineDrop = 5;
    constexpr qreal kRightMargin = 6;
    const qreal pitch = kParameterRowPitch / static_cast<qreal>(kTwipsPerPixel);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const qreal baseline =
            kTopMargin + pitch * static_cast<qreal>(row) + pitch / 2 + kBaselineDrop;
        DrawRightAligned(painter, rows[row], kParameterPictureWidth - kRightMargin, baseline, font);
    }
    return pixmap;
}

QPixmap DedicationPicture() {
    QPixmap pixmap(kDedicationPictureWidth, kDedicationPictureHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSkyAndSun(painter, pixmap.width());
    DrawHills(painter, pixmap.width(), pixmap.height());
    DrawTree(painter, QPointF(160, 340));
    DrawOpenBook(painter, QPointF(500, 370));
    DrawDedicationTexts(painter, pixmap.width());
    return pixmap;
}

QIcon ButtonIcon(ButtonPicture picture) {
    QPixmap pixmap(kButtonIconWidth, kButtonIconHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
        case ButtonPicture::kFecundityBars:
            DrawFecundityIcon(painter);
            break;
        case ButtonPicture::kSurvivalCurve:
            DrawSurvivalIcon(painter);
            break;
        case ButtonPicture::kCurtailedCurve:
            DrawCurtailedIcon(painter);
            break;
        case ButtonPicture::kNone:
            break;
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace korvex::app
