// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/rate_histogram_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/number_text.h"
#include "common/report_file.h"
#include "plot/sans_text_width.h"

namespace korvex::plot {
namespace {

// The frame of the bars, in pixels from the picture's edges.
constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 90;
constexpr double kBottom = 75;

constexpr std::string_view kBarColour = "#78a0cd";
constexpr std::string_view kMarkedBarColour = "#f0a03c";
constexpr std::string_view kMarkColour = "#c81e1e";
constexpr std::string_view kTextColour = "#1e1e1e";

// A coordinate with at most three decimals: the same text from every
// standard library, and no "-0".
std::string Number(double value) {
    value = std::round(value * 1000) / 1000;
    if (value == 0) value = 0;
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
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

// Where values go on the picture.
class Axes {
  public:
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

    static constexpr double left() { return kLeft; }
    static constexpr double right() { return kPictureWidth - kRight; }
    static constexpr double top() { return kTop; }
    static constexpr double bottom() { return kPictureHeight - kBottom; }
    static constexpr double width() { return right() - left(); }
    static constexpr double height() { return bottom() - top(); }

  private:
    double low_ = 0;
    double high_ = 1;
    double top_ = 1;
};

// The baselines of a line of text set at the top of a box, or centred in it.
double TopBaseline(double top, double pixels) {
    return top + kSansAscent * pixels;
}
double CentredBaseline(double top, double box_height, double pixels) {
    return top + box_height / 2 + (kSansAscent - kSansDescent) / 2 * pixels;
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
    // A group of elements that share their attributes; end it with Close().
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
    // anchor: "start", "middle" or "end" of the text at x.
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

std::string Attribute(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string Font(double pixels, bool bold = false) {
    return "font-size=\"" + Number(pixels) + "\"" + (bold ? " font-weight=\"bold\"" : "");
}

void PaintTitle(Svg& svg, const RateHistogram& histogram) {
    constexpr double kTitlePixels = 20;
    constexpr double kSubtitlePixels = 14;
    svg.Text(kPictureWidth / 2.0, CentredBaseline(12, 30, kTitlePixels), "middle", histogram.title,
             Font(kTitlePixels, true));
    svg.Text(kPictureWidth / 2.0, CentredBaseline(44, 22, kSubtitlePixels), "middle",
             histogram.subtitle, Font(kSubtitlePixels));
}

void PaintBars(Svg& svg, const RateHistogram& histogram, const Axes& axes) {
    svg.Open(Attribute("fill", kBarColour) + " stroke=\"#ffffff\" stroke-width=\"1\"");
    for (std::size_t i = 0; i < histogram.bins.size(); ++i) {
        const HistogramBin& bin = histogram.bins[i];
        const double left = axes.X(bin.low);
        const double top = axes.Y(static_cast<double>(bin.life_tables));
        svg.Rectangle(left, top, axes.X(bin.high) - left, Axes::bottom() - top,
                      histogram.specific_value_bin == i ? Attribute("fill", kMarkedBarColour) : "");
    }
    svg.Close();
}

void PaintAxes(Svg& svg, const RateHistogram& histogram, const Axes& axes) {
    constexpr double kTickPixels = 13;
    constexpr double kLabelPixels = 15;
    svg.Open(Attribute("stroke", kTextColour) +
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

    svg.Open(Font(kTickPixels));
    for (const double tick : histogram.value_ticks) {
        svg.Text(axes.X(tick), TopBaseline(Axes::bottom() + 7, kTickPixels), "middle",
                 StandardNumberText(tick));
    }
    for (std::size_t i = 0; i < histogram.count_ticks.size(); ++i) {
        svg.Text(Axes::left() - 8,
                 CentredBaseline(axes.Y(histogram.count_ticks[i]) - 9, 18, kTickPixels), "end",
                 histogram.count_tick_texts[i]);
    }
    svg.Close();

    svg.Open(Font(kLabelPixels));
    svg.Text(Axes::left() + Axes::width() / 2, TopBaseline(Axes::bottom() + 32, kLabelPixels),
             "middle", histogram.value_axis_title);
    const double middle = Axes::top() + Axes::height() / 2;
    svg.Text(0, TopBaseline(0, kLabelPixels), "middle", "Bootstrap life tables",
             "transform=\"translate(18 " + Number(middle) + ") rotate(-90)\"");
    svg.Close();
}

void PaintSpecificR0(Svg& svg, const RateHistogram& histogram, const Axes& axes) {
    if (!histogram.specific_value_bin) return;
    const double x = axes.X(histogram.marks.specific_value);
    svg.Open(Attribute("stroke", kMarkColour) +
             " stroke-width=\"2\" stroke-dasharray=\"8,4\" stroke-linecap=\"square\"");
    svg.Line(x, Axes::top(), x, Axes::bottom());
    svg.Close();
}

void PaintNotes(Svg& svg, const RateHistogram& histogram) {
    constexpr double kPixels = 15;
    // The font's height at 15 pixels, rounded as a layout rounds it, and 2
    // pixels between the lines.
    constexpr double kLine = 17 + 2;
    double width = 0;
    for (const std::string& note : histogram.notes) {
        width = std::max(width, std::ceil(SansTextWidth(note, kPixels)));
    }
    const double left = Axes::right() - width - 28;
    const double top = Axes::top() + 8;
    svg.Rectangle(left, top, width + 20, kLine * static_cast<double>(histogram.notes.size()) + 12,
                  Attribute("stroke", kTextColour) +
                      " stroke-width=\"1\" fill=\"#ffffff\" fill-opacity=\"0.9\"");
    svg.Open(Font(kPixels));
    double y = top + 6;
    for (std::size_t i = 0; i < histogram.notes.size(); ++i) {
        // The first note names the specific R0 or lambda: in the colour of its mark.
        svg.Text(left + 10, CentredBaseline(y, kLine, kPixels), "start", histogram.notes[i],
                 i == 0 ? Attribute("fill", kMarkColour) : "");
        y += kLine;
    }
    svg.Close();
}

}  // namespace

std::string RateHistogramSvg(const RateHistogram& histogram) {
    Svg svg;
    svg.Title(histogram.title);
    svg.Rectangle(0, 0, kPictureWidth, kPictureHeight, "fill=\"#ffffff\"");
    svg.Open(Attribute("font-family", kSvgFontFamilies) + " " + Attribute("fill", kTextColour));
    const Axes axes(histogram);
    PaintTitle(svg, histogram);
    PaintBars(svg, histogram, axes);
    PaintAxes(svg, histogram, axes);
    PaintSpecificR0(svg, histogram, axes);
    PaintNotes(svg, histogram);
    svg.Close();
    return svg.Finish();
}

void WriteRateHistogramSvg(const RateHistogram& histogram, const std::string& svg_path) {
    ReportFile file(svg_path);
    file.Write(RateHistogramSvg(histogram));
    file.Close();
}

}  // namespace korvex::plot
