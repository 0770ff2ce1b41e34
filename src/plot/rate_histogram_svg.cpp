// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/rate_histogram_svg.h"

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

// The one bar holding the specific value takes this fill instead of the group's kBarColour.
constexpr std::string_view kMarkedBarColour = "#f0a03c";

// Where values go on the picture.
class Axes {
  public:
    // The value axis spans the bins' outer edges. The count axis reaches the highest count tick or
    // the tallest bar, whichever is higher, and stays 1 when there are neither ticks nor bars.
    explicit Axes(const RateHistogram& histogram) {
        if (!histogram.bins.empty()) {
            low_ = histogram.bins.front().low;
            high_ = histogram.bins.back().high;
        }
        top_ = histogram.count_ticks.empty() ? 1 : histogram.count_ticks.back();
        top_ = std::max(top_, static_cast<double>(histogram.tallest));
    }
    double X(double r0) const { return left() + (r0 - low_) / (high_ - low_) * width(); }
    double Y(double count) const { return bottom() - count / top_ * height(); }

    // The frame depends only on the picture's size and margins, so its edges are static. Only the
    // value and count ranges come from the histogram.
    static constexpr double left() { return kFrameLeft; }
    static constexpr double right() { return kPictureWidth - kFrameRight; }
    static constexpr double top() { return kFrameTop; }
    static constexpr double bottom() { return kPictureHeight - kFrameBottom; }
    static constexpr double width() { return right() - left(); }
    static constexpr double height() { return bottom() - top(); }

  private:
    double low_ = 0;
    double high_ = 1;
    double top_ = 1;
};

void PaintTitle(SvgDocument& svg, const RateHistogram& histogram) {
    constexpr double kTitlePixels = 20;
    constexpr double kSubtitlePixels = 14;
    // SVG places text by its baseline, so each band, given as a top and a height (12 and 30 here),
    // becomes a baseline for the font size.
    svg.Text(kPictureWidth / 2.0, CentredBaseline(12, 30, kTitlePixels), "middle", histogram.title,
             SvgFont(kTitlePixels, true));
    svg.Text(kPictureWidth / 2.0, CentredBaseline(44, 22, kSubtitlePixels), "middle",
             histogram.subtitle, SvgFont(kSubtitlePixels));
}

void PaintBars(SvgDocument& svg, const RateHistogram& histogram, const Axes& axes) {
    // All bars share one group with the fill and a white outline. The marked bar's own fill
    // attribute overrides the group's fill.
    svg.Open(SvgAttribute("fill", kBarColour) + " stroke=\"#ffffff\" stroke-width=\"1\"");
    for (std::size_t i = 0; i < histogram.bins.size(); ++i) {
        const HistogramBin& bin = histogram.bins[i];
        const double left = axes.X(bin.low);
        const double top = axes.Y(static_cast<double>(bin.life_tables));
        svg.Rectangle(
            left, top, axes.X(bin.high) - left, Axes::bottom() - top,
            histogram.specific_value_bin == i ? SvgAttribute("fill", kMarkedBarColour) : "");
    }
    svg.Close();
}

void PaintAxes(SvgDocument& svg, const RateHistogram& histogram, const Axes& axes) {
    constexpr double kTickPixels = 13;
    constexpr double kLabelPixels = 15;
    // Both axes and all tick marks share one stroked, unfilled group. Square caps make the two
    // axis lines meet at the corner without a gap.
    svg.Open(SvgAttribute("stroke", kTextColour) +
             " stroke-width=\"1\" stroke-linecap=\"square\" fill=\"none\"");
    svg.Line(Axes::left(), Axes::bottom(), Axes::right(), Axes::bottom());
    svg.Line(Axes::left(), Axes::bottom(), Axes::left(), Axes::top());
    for (const double tick : histogram.value_ticks) {
        svg.Line(axes.X(tick), Axes::bottom(), axes.X(tick), Axes::bottom() + 5);
    }
    for (const double tick : histogram.count_ticks) {
        svg.Line(Axes::left() - 5, axes.Y(tick), Axes::left(), axes.Y(tick));
    }
    svg.Close();

    svg.Open(SvgFont(kTickPixels));
    for (const double tick : histogram.value_ticks) {
        // Value labels are centred on their ticks. Count labels end 8 pixels left of the frame, in
        // an 18-pixel band centred on their tick.
        svg.Text(axes.X(tick), TopBaseline(Axes::bottom() + 7, kTickPixels), "middle",
                 StandardNumberText(tick));
    }
    for (std::size_t i = 0; i < histogram.count_ticks.size(); ++i) {
        svg.Text(Axes::left() - 8,
                 CentredBaseline(axes.Y(histogram.count_ticks[i]) - 9, 18, kTickPixels), "end",
                 histogram.count_tick_texts[i]);
    }
    svg.Close();

    svg.Open(SvgFont(kLabelPixels));
    svg.Text(Axes::left() + Axes::width() / 2, TopBaseline(Axes::bottom() + 32, kLabelPixels),
             "middle", histogram.value_axis_title);
    const double middle = Axes::top() + Axes::height() / 2;
    // The title is written at the origin and then placed by the transform. The rotation by -90
    // degrees applies first, then the move to 18 pixels from the left at the frame's middle
    // height, so the title reads from bottom to top.
    svg.Text(0, TopBaseline(0, kLabelPixels), "middle", "Bootstrap life tables",
             "transform=\"translate(18 " + SvgNumber(middle) + ") rotate(-90)\"");
    svg.Close();
}

void PaintSpecificValue(SvgDocument& svg, const RateHistogram& histogram, const Axes& axes) {
    // A specific value beyond the bins leaves specific_value_bin empty, so only a note tells of it
    // and no line is drawn.
    if (!histogram.specific_value_bin) return;
    const double x = axes.X(histogram.marks.specific_value);
    svg.Open(SvgAttribute("stroke", kMarkColour) +
             " stroke-width=\"2\" stroke-dasharray=\"8,4\" stroke-linecap=\"square\"");
    svg.Line(x, Axes::top(), x, Axes::bottom());
    svg.Close();
}

// The notes in a box at the top right; none, no box (the page's picture of a
// file's values before any analysis).
void PaintNotes(SvgDocument& svg, const RateHistogram& histogram) {
    if (histogram.notes.empty()) return;
    constexpr double kPixels = 15;
    // The font's height at 15 pixels, rounded as a layout rounds it, and 2
    // pixels between the lines.
    constexpr double kLine = 17 + 2;
    double width = 0;
    for (const std::string& note : histogram.notes) {
        // Rounded up to whole pixels, so the box is never narrower than its widest note.
        width = std::max(width, std::ceil(SansTextWidth(note, kPixels)));
    }
    // 10 pixels of padding on each side. The box's right edge stays 8 pixels inside the frame, and
    // its top sits 8 pixels below the frame's top.
    const double left = Axes::right() - width - 28;
    const double top = Axes::top() + 8;
    // One 19-pixel line per note plus 6 pixels above and below: three notes give a box 3 * 19 + 12
    // = 69 pixels high.
    svg.Rectangle(left, top, width + 20, kLine * static_cast<double>(histogram.notes.size()) + 12,
                  SvgAttribute("stroke", kTextColour) +
                      " stroke-width=\"1\" fill=\"#ffffff\" fill-opacity=\"0.9\"");
    svg.Open(SvgFont(kPixels));
    double y = top + 6;
    for (std::size_t i = 0; i < histogram.notes.size(); ++i) {
        // The first note names the specific R0 or lambda: in the colour of its mark.
        svg.Text(left + 10, CentredBaseline(y, kLine, kPixels), "start", histogram.notes[i],
                 i == 0 ? SvgAttribute("fill", kMarkColour) : "");
        y += kLine;
    }
    svg.Close();
}

}  // namespace

// Layers follow painting order, each over the last: bars, then axes over the bars' feet, the mark
// line over the bars, and the notes' box over all.
std::string RateHistogramSvg(const RateHistogram& histogram) {
    SvgDocument svg = BeginPicture(histogram.title);
    const Axes axes(histogram);
    PaintTitle(svg, histogram);
    PaintBars(svg, histogram, axes);
    PaintAxes(svg, histogram, axes);
    PaintSpecificValue(svg, histogram, axes);
    PaintNotes(svg, histogram);
    return FinishPicture(svg);
}

void WriteRateHistogramSvg(const RateHistogram& histogram, const std::string& svg_path) {
    WritePicture(RateHistogramSvg(histogram), svg_path);
}

}  // namespace korvex::plot
