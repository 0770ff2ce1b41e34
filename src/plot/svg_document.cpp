// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/svg_document.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/report_file.h"
#include "plot/sans_text_width.h"

namespace korvex::plot {

// A coordinate with at most three decimals: the same text from every
// standard library, and no "-0". Where the C++ library has no to_chars for
// doubles (emscripten's, for the page), snprintf writes the same, and there
// "C" is the only locale.
std::string SvgNumber(double value) {
    // Rounds half away from zero to thousandths before formatting: 12.3456 becomes 12346 / 1000 =
    // 12.346, so both formatting paths start from the same value.
    value = std::round(value * 1000) / 1000;
    // -0.0 compares equal to 0, so this turns it, and any small negative that rounded to it (such
    // as -0.0004), into +0 and "-0" is never written.
    if (value == 0) value = 0;
    // Fixed notation of the largest double needs about 309 integer digits plus ".000", so 400
    // characters hold any finite value.
    char text[400];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
#else
    const char* end = text + std::snprintf(text, sizeof text, "%.3f", value);
#endif
    // Trailing zeros go, then a bare point: "12.500" becomes "12.5" and "3.000" becomes "3." and
    // then "3".
    std::string_view written(text, static_cast<std::size_t>(end - text));
    while (written.ends_with('0')) written.remove_suffix(1);
    if (written.ends_with('.')) written.remove_suffix(1);
    return std::string(written);
}

std::string SvgEscaped(std::string_view text) {
    // The UTF-8 bytes of U+FFFD, the replacement for every rejected byte.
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
        // The sequence length comes from the lead byte; a stray continuation byte (80..BF) gets 0
        // and is rejected below.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        // The mask keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        std::uint32_t code_point = byte & (0x7Fu >> length);
        // Lead bytes F5..FF cannot start a code point up to U+10FFFF, and a sequence cut off by
        // the end of the text is rejected.
        bool valid = length > 0 && byte < 0xF5 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code_point = (code_point << 6) | (next & 0x3Fu);
        }
        // Indexed by length, these reject overlong forms: C0 80 decodes to 0, below 0x80, and
        // becomes U+FFFD.
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code_point >= kShortest[length] && code_point <= 0x10FFFF &&
                !(code_point >= 0xD800 && code_point <= 0xDFFF) && code_point != 0xFFFE &&
                code_point != 0xFFFF;
        // Only one byte is replaced on failure and scanning resumes at the next byte, so a
        // trailing E2 82 yields two U+FFFD.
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

// The value is copied in as it stands, without escaping.
std::string SvgAttribute(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + std::string(value) + "\"";
}

// SvgFont(14, true) gives font-size="14" font-weight="bold"; without bold the weight is left to
// the viewer's default.
std::string SvgFont(double pixels, bool bold) {
    return "font-size=\"" + SvgNumber(pixels) + "\"" + (bold ? " font-weight=\"bold\"" : "");
}

// The baseline sits one ascent below the top: at 20 pixels, 1854 / 2048 × 20 ≈ 18.105 below it.
double TopBaseline(double top, double pixels) {
    return top + kSansAscent * pixels;
}

// Centres the text's ascent-to-descent extent in the box: top 0, height 40 and 20 pixels give 20 +
// (1420 / 2048) / 2 × 20 ≈ 26.934.
double CentredBaseline(double top, double box_height, double pixels) {
    return top + box_height / 2 + (kSansAscent - kSansDescent) / 2 * pixels;
}

SvgDocument::SvgDocument(int width, int height) {
    text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox equals the size, so one user unit is one pixel.
    text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\"";
    text_ += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
             "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
}

void SvgDocument::Title(std::string_view title) {
    text_ += "<title>" + SvgEscaped(title) + "</title>\n";
}

// The attributes are inserted unescaped; each Open needs its own Close before Finish, or the
// document is not well formed.
void SvgDocument::Open(std::string_view attributes) {
    text_ += "<g " + std::string(attributes) + ">\n";
}

void SvgDocument::Close() {
    text_ += "</g>\n";
}

void SvgDocument::Rectangle(double x, double y, double width, double height,
                            std::string_view attributes) {
    text_ += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" +
             SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\"";
    // The attribute string is added only when it is non-empty, so no stray blank is written.
    if (!attributes.empty()) text_ += " " + std::string(attributes);
    text_ += "/>\n";
}

void SvgDocument::Line(double x1, double y1, double x2, double y2) {
    text_ += "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" +
             SvgNumber(x2) + "\" y2=\"" + SvgNumber(y2) + "\"/>\n";
}

void SvgDocument::Circle(double x, double y, double radius) {
    text_ += "<circle cx=\"" + SvgNumber(x) + "\" cy=\"" + SvgNumber(y) + "\" r=\"" +
             SvgNumber(radius) + "\"/>\n";
}

void SvgDocument::Polyline(const std::vector<std::pair<double, double>>& points) {
    text_ += "<polyline points=\"";
    const char* separator = "";
    for (const auto& [x, y] : points) {
        text_ += separator + SvgNumber(x) + "," + SvgNumber(y);
        separator = " ";
    }
    text_ += "\"/>\n";
}

void SvgDocument::Text(double x, double y, std::string_view anchor, std::string_view text,
                       std::string_view attributes) {
    text_ += "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\"";
    // "start" is SVG's default anchor, so it is left out of the element.
    if (anchor != "start") text_ += " text-anchor=\"" + std::string(anchor) + "\"";
    if (!attributes.empty()) text_ += " " + std::string(attributes);
    text_ += ">" + SvgEscaped(text) + "</text>\n";
}

// The text is moved out, so Finish belongs at the very end and the document is not used after it.
std::string SvgDocument::Finish() {
    text_ += "</svg>\n";
    return std::move(text_);
}

SvgDocument BeginPicture(std::string_view title) {
    SvgDocument svg(kPictureWidth, kPictureHeight);
    svg.Title(title);
    // The white ground is drawn first so that everything after it paints over it.
    svg.Rectangle(0, 0, kPictureWidth, kPictureHeight, "fill=\"#ffffff\"");
    // This group stays open for everything the picture draws and is closed by FinishPicture.
    svg.Open(SvgAttribute("font-family", kSvgFontFamilies) + " " +
             SvgAttribute("fill", kTextColour));
    return svg;
}

// The group that BeginPicture opened is closed before the closing svg tag.
std::string FinishPicture(SvgDocument& svg) {
    svg.Close();
    return svg.Finish();
}

// Writing and closing go through ReportFile, which is given the path.
void WritePicture(const std::string& svg_text, const std::string& svg_path) {
    ReportFile file(svg_path);
    file.Write(svg_text);
    file.Close();
}

}  // namespace korvex::plot
