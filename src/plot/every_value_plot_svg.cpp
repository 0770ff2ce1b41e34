// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/every_value_plot_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/number_text.h"
#include "plot/sans_text_width.h"
#include "plot/svg_document.h"

namespace korvex::plot {
namespace {

constexpr std::string_view kExpectedColour = "#1e1e1e";

// The frame's edges within the picture. Bars, points and marks stay inside them, while ticks,
// labels and titles go outside.
double Left() {
    return kFrameLeft;
}
double Right() {
    return kPictureWidth - kFrameRight;
}
double Top() {
    return kFrameTop;
}
double Bottom() {
    return kPictureHeight - kFrameBottom;
}

// Where values and counts go on the picture.
struct Axes {
    double low = 0;
    double high = 1;
    double top = 1;
    // Linear from low..high to Left()..Right(). With low 0 and high 10, the value 5 lands halfway
    // across the frame.
    double X(double value) const {
        return Left() + (value - low) / (high - low) * (Right() - Left());
    }
    // SVG y grows downward, so a count of 0 sits on Bottom() and `top` reaches Top().
    // EveryValuePlotSvg keeps `top` at 1 or more, so the division is never by zero.
    double Y(double count) const { return Bottom() - count / top * (Bottom() - Top()); }
};

void PaintTitle(SvgDocument& svg, const EveryValuePlot& plot) {
    constexpr double kTitlePixels = 20;
    constexpr double kSubtitlePixels = 14;
    svg.Text(kPictureWidth / 2.0, CentredBaseline(12, 30, kTitlePixels), "middle", plot.title,
             SvgFont(kTitlePixels, true));
    svg.Text(kPictureWidth / 2.0, CentredBaseline(44, 22, kSubtitlePixels), "middle", plot.subtitle,
             SvgFont(kSubtitlePixels));
}

void PaintBars(SvgDocument& svg, const EveryValuePlot& plot, const Axes& axes) {
    // Binned bars touch each other, so a white outline separates them. Bars of single values have
    // gaps and need no outline.
    svg.Open(SvgAttribute("fill", kBarColour) +
             (plot.bar_per_value ? "" : " stroke=\"#ffffff\" stroke-width=\"1\""));
    // A bar of one value is drawn at least this wide, centred on its value.
    constexpr double kNarrowest = 3;
    for (const ValueBar& bar : plot.bars) {
        // A single value's bar may span less than a pixel, so it is widened to kNarrowest. Bins
        // keep their exact width.
        const double width =
            std::max(plot.bar_per_value ? kNarrowest : 0.0, axes.X(bar.high) - axes.X(bar.low));
        const double top = axes.Y(static_cast<double>(bar.observed));
        // Drawn around the centre. For a bin the centre is its midpoint, so the rectangle starts
        // exactly at X(low).
        svg.Rectangle(axes.X(bar.centre) - width / 2, top, width, Bottom() - top);
    }
    svg.Close();
}

void PaintExpected(SvgDocument& svg, const EveryValuePlot& plot, const Axes& axes) {
    if (plot.bars.empty()) return;
    std::vector<std::pair<double, double>> points;
    for (const ValueBar& bar : plot.bars)
        points.emplace_back(axes.X(bar.centre), axes.Y(bar.expected));
    // Values far apart are not joined: a line between them would show counts
    // that no value has. Bins side by side are.
    if (!plot.bar_per_value) {
        // The line is drawn before the points, so the points sit on top of it.
        svg.Open(SvgAttribute("stroke", kExpectedColour) + " stroke-width=\"1.5\" fill=\"none\"");
        svg.Polyline(points);
        svg.Close();
    }
    svg.Open(SvgAttribute("fill", kExpectedColour));
    // Every bar gets its point, whether or not the points are joined.
    for (const auto& [x, y] : points) svg.Circle(x, y, 3);
    svg.Close();
}

void PaintMarks(SvgDocument& svg, const EveryValuePlot& plot, const Axes& axes) {
    constexpr double kPixels = 13;
    svg.Open(SvgAttribute("stroke", kMarkColour) +
             " stroke-width=\"2\" stroke-dasharray=\"8,4\" stroke-linecap=\"square\"");
    for (const ValueMark& mark : plot.marks) {
        // Each mark runs the full height of the frame.
        svg.Line(axes.X(mark.value), Top(), axes.X(mark.value), Bottom());
    }
    svg.Close();
    svg.Open(SvgFont(kPixels) + " " + SvgAttribute("fill", kMarkColour));
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
        // The lower value's label stands left of its line, the upper one's
        // right of it, each moved in where it would run off the picture.
        const double x = axes.X(plot.marks[i].value);
        const double width = SansTextWidth(plot.marks[i].label, kPixels);
        const bool left = i == 0;
        const double at =
            left ? std::max(x - 4, width + 2) : std::min(x + 4, kPictureWidth - 2 - width);
        // The labels stand above the frame, so they clear the bars and the legend.
        svg.Text(at, TopBaseline(Top() - 18, kPixels), left ? "end" : "start", plot.marks[i].label);
    }
    svg.Close();
}

void PaintAxes(SvgDocument& svg, const EveryValuePlot& plot, const Axes& axes) {
    constexpr double kTickPixels = 13;
    constexpr double kLabelPixels = 15;
    svg.Open(SvgAttribute("stroke", kTextColour) +
             " stroke-width=\"1\" stroke-linecap=\"square\" fill=\"none\"");
    svg.Line(Left(), Bottom(), Right(), Bottom());
    svg.Line(Left(), Bottom(), Left(), Top());
    for (const double tick : plot.value_ticks) {
        // Tick marks stick 5 px out of the frame, below the value axis and left of the count axis.
        svg.Line(axes.X(tick), Bottom(), axes.X(tick), Bottom() + 5);
    }
    for (const double tick : plot.count_ticks)
        svg.Line(Left() - 5, axes.Y(tick), Left(), axes.Y(tick));
    svg.Close();

    svg.Open(SvgFont(kTickPixels));
    for (const double tick : plot.value_ticks) {
        svg.Text(axes.X(tick), TopBaseline(Bottom() + 7, kTickPixels), "middle",
                 StandardNumberText(tick));
    }
    for (std::size_t i = 0; i < plot.count_ticks.size(); ++i) {
        // Indexes count_tick_texts alongside count_ticks, so the two must be the same length, as
        // MakeEveryValuePlot builds them.
        svg.Text(Left() - 8, CentredBaseline(axes.Y(plot.count_ticks[i]) - 9, 18, kTickPixels),
                 "end", plot.count_tick_texts[i]);
    }
    svg.Close();

    svg.Open(SvgFont(kLabelPixels));
    svg.Text(Left() + (Right() - Left()) / 2, TopBaseline(Bottom() + 32, kLabelPixels), "middle",
             plot.value_axis_title);
    const double middle = Top() + (Bottom() - Top()) / 2;
    // The text is drawn at the origin and then moved to (18, middle) and turned a quarter turn
    // anticlockwise. It reads upward, centred on the frame's height.
    svg.Text(0, TopBaseline(0, kLabelPixels), "middle", plot.count_axis_title,
             "transform=\"translate(18 " + SvgNumber(middle) + ") rotate(-90)\"");
    svg.Close();
}

// The legend: a bar, a point on a line and a dashed line with what each
// shows, then the notes.
void PaintLegend(SvgDocument& svg, const EveryValuePlot& plot) {
    constexpr double kPixels = 14;
    constexpr double kLine = 16 + 3;
    constexpr double kSymbol = 26;
    std::vector<std::string> lines = {"Observed count S", "Expected count H"};
    // The rank line appears only when there are marks, so `symbols` is 2 or 3 and decides which
    // symbols are drawn.
    if (!plot.marks.empty()) lines.emplace_back("Values at ranks 0.025 and 0.975");
    const std::size_t symbols = lines.size();
    lines.insert(lines.end(), plot.notes.begin(), plot.notes.end());
    double width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The lines with a symbol need room for it plus a 6 px gap before their text. The notes
        // start at the box's inner edge.
        width = std::max(
            width, std::ceil(SansTextWidth(lines[i], kPixels)) + (i < symbols ? kSymbol + 6 : 0));
    }
    // The box is width + 20 wide, so its right edge falls 8 px inside the frame's right edge.
    const double left = Right() - width - 28;
    const double top = Top() + 8;
    svg.Rectangle(left, top, width + 20, kLine * static_cast<double>(lines.size()) + 12,
                  SvgAttribute("stroke", kTextColour) +
                      " stroke-width=\"1\" fill=\"#ffffff\" fill-opacity=\"0.9\"");
    const double x = left + 10;
    const auto middle = [&](std::size_t i) {
        // The middle of row i. Rows are 19 px apart after a 6 px top padding, so row 0 is centred
        // at top + 15.5.
        return top + 6 + kLine * (static_cast<double>(i) + 0.5);
    };
    svg.Rectangle(x, middle(0) - 6, kSymbol, 12, SvgAttribute("fill", kBarColour));
    // The joining line is shown only when PaintExpected draws one, for binned values.
    if (!plot.bar_per_value) {
        svg.Open(SvgAttribute("stroke", kExpectedColour) + " stroke-width=\"1.5\"");
        svg.Line(x, middle(1), x + kSymbol, middle(1));
        svg.Close();
    }
    svg.Open(SvgAttribute("fill", kExpectedColour));
    svg.Circle(x + kSymbol / 2, middle(1), 3);
    svg.Close();
    if (symbols == 3) {
        svg.Open(SvgAttribute("stroke", kMarkColour) +
                 " stroke-width=\"2\" stroke-dasharray=\"8,4\"");
        svg.Line(x, middle(2), x + kSymbol, middle(2));
        svg.Close();
    }
    svg.Open(SvgFont(kPixels));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        svg.Text(i < symbols ? x + kSymbol + 6 : x,
                 CentredBaseline(middle(i) - kLine / 2, kLine, kPixels), "start", lines[i]);
    }
    svg.Close();
}

}  // namespace

std::string EveryValuePlotSvg(const EveryValuePlot& plot) {
    SvgDocument svg = BeginPicture(plot.title);
    Axes axes{.low = plot.low, .high = plot.high, .top = 1};
    // The count scale must reach the tallest bar and the top tick, whichever is higher. The floor
    // of 1 keeps Axes::Y from dividing by zero when everything is 0.
    axes.top =
        std::max({1.0, plot.tallest, plot.count_ticks.empty() ? 0.0 : plot.count_ticks.back()});
    PaintTitle(svg, plot);
    // The marks' lines behind the bars and points, which they would hide.
    PaintMarks(svg, plot, axes);
    // Each paint covers what came before, so bars cover the mark lines, points cover bars, and the
    // legend is painted last over all of them.
    PaintBars(svg, plot, axes);
    PaintExpected(svg, plot, axes);
    PaintAxes(svg, plot, axes);
    PaintLegend(svg, plot);
    return FinishPicture(svg);
}

void WriteEveryValueSvg(const EveryValuePlot& plot, const std::string& svg_path) {
    // Draws the picture in memory first and then hands it whole to WritePicture.
    WritePicture(EveryValuePlotSvg(plot), svg_path);
}

}  // namespace korvex::plot
