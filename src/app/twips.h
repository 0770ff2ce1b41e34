// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace korvex::app {

// The windows are laid out in twips, 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// A rectangle as the design gives it: left, top, width, height in twips,
// relative to the element's container.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

constexpr int TwipsToPixels(double twips) {
    const double pixels = twips / kTwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

inline QRect ToPixels(const TwipRect& r) {
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
            TwipsToPixels(r.height)};
}

// Font sizes are points at 96 dots per inch. They are set as pixel sizes so
// that the window looks the same whatever resolution the display reports.
constexpr int PointsToPixels(double points) {
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

// The design's font names; fonts.cpp maps them to the free fonts on Linux.
inline constexpr const char* kTimesNewRoman = "Times New Roman";
inline constexpr const char* kCentury = "Century";
// The size of every widget that the design gives no font size.
inline constexpr double kDefaultPoints = 9.75;

inline QFont WindowFont(const char* family, double points, bool bold = false) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    return font;
}

}  // namespace korvex::app
