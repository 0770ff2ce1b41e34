// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/every_value_plot_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/number_text.h"
#include "common/report_file.h"
#include "plot/rate_histogram_svg.h"
#include "plot/sans_text_width.h"

namespace korvex::plot {
namespace {

// The frame of the bars, in pixels from the picture's edges.
constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 90;
constexpr double kBottom = 75;

constexpr std::string_view kBarColour = "#78a0cd";
constexpr std::string_view kExpectedColour = "#1e1e1e";
constexpr std::string_view kMarkColour = "#c81e1e";
constexpr std::string_view kTextColour = "#1e1e1e";

// A coordinate with at most three decimals: the same text from every
// standard library, and no "-0". Where the C++ library has no to_chars for
// doubles (emscripten's, for the page), snprintf writes the same, and there
// "C" is the only locale.
std::string Number(double value) {
    value = std::round(value * 1000) / 1000;
    if (value == 0) value = 0;
    char text[400];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
#else
    const char* end = text + std::snprintf(text, sizeof text, "%.3f", value);
#endif
    std::string_view written(text, static_cast<std::size_t>(end - text));
    while (written.ends_with('0')) written.remove_suffix(1);
    if (written.ends_with('.')) written.remove_suffix(1);
    return std::string(written);
}

// Text as XML character data. File names may hold anything a file system
// allows; whatever is no UTF-8 or no XML character becomes U+FFFD, so that
// the document stays well formed.
std::string Escaped(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string escaped;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == '&') {
                escaped += "&amp;";
            } else if (byte == '<') {
                escaped += "&lt;";
            } else if (byte == '>') {
                escaped += "&gt;";
            } else if (byte < 0x20 && byte != '\t') {
                escaped += kReplacement;
            } else {
                escaped += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        std::uint32_t code_point = byte & (0x7Fu >> length);
        bool valid = length > 0 && byte < 0xF5 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code_point = (code_point << 6) | (next & 0x3Fu);
        }
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code_point >= kShortest[length] && code_point <= 0x10FFFF &&
                !(code_point >= 0xD800 && code_point <= 0xDFFF) && code_point != 0xFFFE &&
                code_point != 0xFFFF;
        if (valid) {
            escaped.append(text.substr(i, length));
            i += length;
        } else {
            escaped += kReplacement;
            ++i;
        }
    }
    return escaped;
}

double Left() {
    return kLeft;
}
double Right() {
    return kPictureWidth - kRight;
}
double Top() {
    return kTop;
}
double Bottom() {
    return kPictureHeight - kBottom;
}

// Where values and counts go on the picture.
struct Axes {
    double low = 0;
    double high = 1;
    double top = 1;
    double X(double value) const {
        return Left() + (value - low) / (high - low) * (Right() - Left());
    }
    double Y(double count) const { return Bottom() - count / top * (Bottom() - Top()); }
};

double TopBaseline(double top, double pixels) {
    return top + kSansAscent * pixels;
}
double CentredBaseline(double top, double box_height, double pixels) {
    return top + box_height / 2 + (kSansAscent - kSansDescent) / 2 * pixels;
}

std::string Attribute(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + std::string(value) + "\"";
}
std::string Font(double pixels, bool bold = false) {
    return "font-size=\"" + Number(pixels) + "\"" + (bold ? " font-weight=\"bold\"" : "");
}

// The document, element by element.
class Svg {
  public:
    Svg() {
        text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\"";
        text_ += " width=\"" + std::to_string(kPictureWidth) + "\" height=\"" +
                 std::to_string(kPictureHeight) + "\" viewBox=\"0 0 " +
                 std::to_string(kPictureWidth) + " " + std::to_string(kPictureHeight) + "\">\n";
    }
    void Title(std::string_view title) { text_ += "<title>" + Escaped(title) + "</title>\n"; }
    void Open(std::string_view attributes) { text_ += "<g " + std::string(attributes) + ">\n"; }
    void Close() { text_ += "</g>\n"; }
    void Rectangle(double x, double y, double width, double height,
                   std::string_view attributes = "") {
        text_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
                 "\" height=\"" + Number(height) + "\"";
        if (!attributes.empty()) text_ += " " + std::string(attributes);
        text_ += "/>\n";
    }
    void Line(double x1, double y1, double x2, double y2) {
        text_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
                 "\" y2=\"" + Number(y2) + "\"/>\n";
    }
    void Circle(double x, double y, double radius) {
        text_ += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(radius) +
                 "\"/>\n";
    }
    void Polyline(const std::vector<std::pair<double, double>>& points) {
        text_ += "<polyline points=\"";
        const char* separator = "";
        for (const auto& [x, y] : points) {
            text_ += separator + Number(x) + "," + Number(y);
            separator = " ";
        }
        text_ += "\"/>\n";
    }
    void Text(double x, double y, std::string_view anchor, std::string_view text,
              std::string_view attributes = "") {
        text_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"";
        if (anchor != "start") text_ += " text-anchor=\"" + std::string(anchor) + "\"";
        if (!attributes.empty()) text_ += " " + std::string(attributes);
        text_ += ">" + Escaped(text) + "</text>\n";
    }
    std::string Finish() {
        text_ += "</svg>\n";
        return std::move(text_);
    }

  private:
    std::string text_;
};

void PaintTitle(Svg& svg, const EveryValuePlot& plot) {
    constexpr double kTitlePixels = 20;
    constexpr double kSubtitlePixels = 14;
    svg.Text(kPictureWidth / 2.0, CentredBaseline(12, 30, kTitlePixels), "middle", plot.title,
             Font(kTitlePixels, true));
    svg.Text(kPictureWidth / 2.0, CentredBaseline(44, 22, kSubtitlePixels), "middle", plot.subtitle,
             Font(kSubtitlePixels));
}

void PaintBars(Svg& svg, const EveryValuePlot& plot, const Axes& axes) {
    svg.Open(Attribute("fill", kBarColour) +
             (plot.bar_per_value ? "" : " stroke=\"#ffffff\" stroke-width=\"1\""));
    // A bar of one value is drawn at least this wide, centred on its value.
    constexpr double kNarrowest = 3;
    for (const ValueBar& bar : plot.bars) {
        const double width =
            std::max(plot.bar_per_value ? kNarrowest : 0.0, axes.X(bar.high) - axes.X(bar.low));
        const double top = axes.Y(static_cast<double>(bar.observed));
        svg.Rectangle(axes.X(bar.centre) - width / 2, top, width, Bottom() - top);
    }
    svg.Close();
}

void PaintExpected(Svg& svg, const EveryValuePlot& plot, const Axes& axes) {
    if (plot.bars.empty()) return;
    std::vector<std::pair<double, double>> points;
    for (const ValueBar& bar : plot.bars)
        points.emplace_back(axes.X(bar.centre), axes.Y(bar.expected));
    // Values far apart are not joined: a line between them would show counts
    // that no value has. Bins side by side are.
    if (!plot.bar_per_value) {
        svg.Open(Attribute("stroke", kExpectedColour) + " stroke-width=\"1.5\" fill=\"none\"");
        svg.Polyline(points);
        svg.Close();
    }
    svg.Open(Attribute("fill", kExpectedColour));
    for (const auto& [x, y] : points) svg.Circle(x, y, 3);
    svg.Close();
}

void PaintMarks(Svg& svg, const EveryValuePlot& plot, const Axes& axes) {
    constexpr double kPixels = 13;
    svg.Open(Attribute("stroke", kMarkColour) +
             " stroke-width=\"2\" stroke-dasharray=\"8,4\" stroke-linecap=\"square\"");
    for (const ValueMark& mark : plot.marks) {
        svg.Line(axes.X(mark.value), Top(), axes.X(mark.value), Bottom());
    }
    svg.Close();
    svg.Open(Font(kPixels) + " " + Attribute("fill", kMarkColour));
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
        // The lower value's label stands left of its line, the upper one's right of it.
        const double x = axes.X(plot.marks[i].value);
        const bool left = i == 0;
        svg.Text(left ? x - 4 : x + 4, TopBaseline(Top() - 18, kPixels), left ? "end" : "start",
                 plot.marks[i].label);
    }
    svg.Close();
}

void PaintAxes(Svg& svg, const EveryValuePlot& plot, const Axes& axes) {
    constexpr double kTickPixels = 13;
    constexpr double kLabelPixels = 15;
    svg.Open(Attribute("stroke", kTextColour) +
             " stroke-width=\"1\" stroke-linecap=\"square\" fill=\"none\"");
    svg.Line(Left(), Bottom(), Right(), Bottom());
    svg.Line(Left(), Bottom(), Left(), Top());
    for (const double tick : plot.value_ticks) {
        svg.Line(axes.X(tick), Bottom(), axes.X(tick), Bottom() + 5);
    }
    for (const double tick : plot.count_ticks)
        svg.Line(Left() - 5, axes.Y(tick), Left(), axes.Y(tick));
    svg.Close();

    svg.Open(Font(kTickPixels));
    for (const double tick : plot.value_ticks) {
        svg.Text(axes.X(tick), TopBaseline(Bottom() + 7, kTickPixels), "middle",
                 StandardNumberText(tick));
    }
    for (std::size_t i = 0; i < plot.count_ticks.size(); ++i) {
        svg.Text(Left() - 8, CentredBaseline(axes.Y(plot.count_ticks[i]) - 9, 18, kTickPixels),
                 "end", plot.count_tick_texts[i]);
    }
    svg.Close();

    svg.Open(Font(kLabelPixels));
    svg.Text(Left() + (Right() - Left()) / 2, TopBaseline(Bottom() + 32, kLabelPixels), "middle",
             plot.value_axis_title);
    const double middle = Top() + (Bottom() - Top()) / 2;
    svg.Text(0, TopBaseline(0, kLabelPixels), "middle", plot.count_axis_title,
             "transform=\"translate(18 " + Number(middle) + ") rotate(-90)\"");
    svg.Close();
}

// The legend: a bar, a point on a line and a dashed line with what each
// shows, then the notes.
void PaintLegend(Svg& svg, const EveryValuePlot& plot) {
    constexpr double kPixels = 14;
    constexpr double kLine = 16 + 3;
    constexpr double kSymbol = 26;
    std::vector<std::string> lines = {"Observed count S", "Expected count H"};
    if (!plot.marks.empty()) lines.emplace_back("Values at ranks 0.025 and 0.975");
    const std::size_t symbols = lines.size();
    lines.insert(lines.end(), plot.notes.begin(), plot.notes.end());
    double width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        width = std::max(
            width, std::ceil(SansTextWidth(lines[i], kPixels)) + (i < symbols ? kSymbol + 6 : 0));
    }
    const double left = Right() - width - 28;
    const double top = Top() + 8;
    svg.Rectangle(left, top, width + 20, kLine * static_cast<double>(lines.size()) + 12,
                  Attribute("stroke", kTextColour) +
                      " stroke-width=\"1\" fill=\"#ffffff\" fill-opacity=\"0.9\"");
    const double x = left + 10;
    const auto middle = [&](std::size_t i) {
        return top + 6 + kLine * (static_cast<double>(i) + 0.5);
    };
    svg.Rectangle(x, middle(0) - 6, kSymbol, 12, Attribute("fill", kBarColour));
    if (!plot.bar_per_value) {
        svg.Open(Attribute("stroke", kExpectedColour) + " stroke-width=\"1.5\"");
        svg.Line(x, middle(1), x + kSymbol, middle(1));
        svg.Close();
    }
    svg.Open(Attribute("fill", kExpectedColour));
    svg.Circle(x + kSymbol / 2, middle(1), 3);
    svg.Close();
    if (symbols == 3) {
        svg.Open(Attribute("stroke", kMarkColour) + " stroke-width=\"2\" stroke-dasharray=\"8,4\"");
        svg.Line(x, middle(2), x + kSymbol, middle(2));
        svg.Close();
    }
    svg.Open(Font(kPixels));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        svg.Text(i < symbols ? x + kSymbol + 6 : x,
                 CentredBaseline(middle(i) - kLine / 2, kLine, kPixels), "start", lines[i]);
    }
    svg.Close();
}

}  // namespace

std::string EveryValuePlotSvg(const EveryValuePlot& plot) {
    Svg svg;
    svg.Title(plot.title);
    svg.Rectangle(0, 0, kPictureWidth, kPictureHeight, "fill=\"#ffffff\"");
    svg.Open(Attribute("font-family", kSvgFontFamilies) + " " + Attribute("fill", kTextColour));
    Axes axes{.low = plot.low, .high = plot.high, .top = 1};
    axes.top =
        std::max({1.0, plot.tallest, plot.count_ticks.empty() ? 0.0 : plot.count_ticks.back()});
    PaintTitle(svg, plot);
    // The marks' lines behind the bars and points, which they would hide.
    PaintMarks(svg, plot, axes);
    PaintBars(svg, plot, axes);
    PaintExpected(svg, plot, axes);
    PaintAxes(svg, plot, axes);
    PaintLegend(svg, plot);
    svg.Close();
    return svg.Finish();
}

void WriteEveryValueSvg(const EveryValuePlot& plot, const std::string& svg_path) {
    ReportFile file(svg_path);
    file.Write(EveryValuePlotSvg(plot));
    file.Close();
}

}  // namespace korvex::plot
