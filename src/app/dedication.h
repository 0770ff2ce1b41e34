// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// The dedication window: its title, its client area and the design places of
// its picture and its quotation button, in twips.
inline constexpr const char* kDedicationTitle = "Dedication";
inline constexpr int kDedicationWidth = 11865;
inline constexpr int kDedicationHeight = 8130;
inline constexpr TwipRect kDedicationPictureRect{360, 240, 11235, 7000};
inline constexpr TwipRect kDedicationButtonRect{240, 7440, 11415, 495};
inline constexpr int kDedicationPictureWidth = 747;  // pixels
inline constexpr int kDedicationPictureHeight = 459;

// The four quotations about teachers, numbered 1 to 4 (index 0 is number 1,
// also the button's text until the window first shows).
const std::array<std::string_view, 4>& DedicationQuotations();

// The number (1..4) of the quotation for a draw r in [0, 1): below 0.15 the
// first, below 0.3 the second, below 0.8 the third, else the fourth.
int DedicationNumber(double r);

// The draw r of a generator seeded with the second of the minute (0..59).
double DedicationDraw(int second_of_minute);

// Where the window places its picture and button when it first shows, given
// its outer width and height in twips (title bar and border included): the
// picture a quarter of the free height down and centred, the button centred
// below it at the design's distance.
struct DedicationPlacement {
    TwipRect picture{};
    TwipRect button{};
};
DedicationPlacement PlaceDedication(double outer_width, double outer_height);

}  // namespace korvex::app
