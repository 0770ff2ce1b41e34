#pragma once

#include <array>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// The dedication window Vater.
inline constexpr const char* kVaterCaption = "Dedication";
inline constexpr int kVaterWidth = 11865;  // client area, twips
inline constexpr int kVaterHeight = 8130;
inline constexpr TwipRect kPicture2Design{360, 240, 11235, 7000};
inline constexpr TwipRect kCommand1Design{240, 7440, 11415, 495};
inline constexpr int kDedicationPictureWidth = 747;  // pixels
inline constexpr int kDedicationPictureHeight = 459;

// The four quotations about teachers, numbered 1 to 4 (index 0 is number 1,
// also the button's design caption).
const std::array<std::string_view, 4>& DedicationQuotations();

// The number (1..4) of the quotation for a draw r in [0, 1): below 0.15 the
// first, below 0.3 the second, below 0.8 the third, else the fourth.
int DedicationNumber(double r);

// The draw r of a generator seeded with the second of the minute (0..59).
double DedicationDraw(int second_of_minute);

// Form_Load's placement, with the window's outer width W and height H in
// twips: the picture box a quarter of the free height down and centred, the
// button centred 200 twips below the picture box (the design's distance).
struct VaterPlacement {
    TwipRect picture;
    TwipRect button;
};
VaterPlacement PlaceVater(double outer_width, double outer_height);

}  // namespace korvex::app
