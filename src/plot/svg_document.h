// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex::plot {

// What the SVG pictures (the histogram, the picture of every value) write
// alike, in plain C++ so that every build writes the same bytes.

// The pictures' size in pixels.
inline constexpr int kPictureWidth = 960;
inline constexpr int kPictureHeight = 600;

// The fonts of the pictures' texts, the first one found. Arial and
// Helvetica have Liberation Sans' widths, so the notes' box fits wherever
// the picture is opened.
inline constexpr std::string_view kSvgFontFamilies =
    "Liberation Sans, Arial, Helvetica, sans-serif";
inline constexpr std::string_view kSvgFirstFontFamily = "Liberation Sans";

// The frame of the bars, in pixels from the picture's edges, and the
// colours of the bars, of a marked value and of the texts: the same in every
// picture, so that the histogram and the picture of every value read alike.
inline constexpr double kFrameLeft = 90;
inline constexpr double kFrameRight = 30;
inline constexpr double kFrameTop = 90;
inline constexpr double kFrameBottom = 75;
inline constexpr std::string_view kBarColour = "#78a0cd";
inline constexpr std::string_view kMarkColour = "#c81e1e";
inline constexpr std::string_view kTextColour = "#1e1e1e";

// A coordinate with at most three decimals: the same text from every
// standard library, and no "-0".
std::string SvgNumber(double value);

// Text as XML character data. File names may hold anything a file system
// allows; whatever is no UTF-8 or no XML character becomes U+FFFD, so that
// the document stays well formed.
std::string SvgEscaped(std::string_view text);

// name="value"
std::string SvgAttribute(std::string_view name, std::string_view value);
// font-size="pixels", and bold.
std::string SvgFont(double pixels, bool bold = false);

// The baselines of a line of text set at the top of a box, or centred in it.
double TopBaseline(double top, double pixels);
double CentredBaseline(double top, double box_height, double pixels);

// A document of width x height pixels, element by element.
class SvgDocument {
  public:
    SvgDocument(int width, int height);

    void Title(std::string_view title);
    // A group of elements that share their attributes; end it with Close().
    void Open(std::string_view attributes);
    void Close();

    void Rectangle(double x, double y, double width, double height,
                   std::string_view attributes = "");
    void Line(double x1, double y1, double x2, double y2);
    void Circle(double x, double y, double radius);
    void Polyline(const std::vector<std::pair<double, double>>& points);
    // anchor: "start", "middle" or "end" of the text at x.
    void Text(double x, double y, std::string_view anchor, std::string_view text,
              std::string_view attributes = "");

    std::string Finish();

  private:
    std::string text_;
};

// A picture begun: its title, a white ground, and a group that gives the
// texts their fonts and colour.
SvgDocument BeginPicture(std::string_view title);
// The picture's text, once that group is closed.
std::string FinishPicture(SvgDocument& svg);
// Writes a picture; a file that cannot be written is a ReportWriteError
// naming it, and no half-written picture is left.
void WritePicture(const std::string& svg_text, const std::string& svg_path);

}  // namespace korvex::plot
