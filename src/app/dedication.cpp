// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dedication.h"

#include <cmath>
#include <random>

namespace korvex::app {
namespace {

constexpr std::array<std::string_view, 4> kDedications{
    "A teacher affects eternity; he can never tell where his influence stops. "
    "\xE2\x80\x94 Henry Adams",
    "Men learn while they teach. \xE2\x80\x94 Seneca",
    "When I walk along with two others, they may serve me as my teachers. "
    "\xE2\x80\x94 Confucius",
    "Who dares to teach must never cease to learn. \xE2\x80\x94 John Cotton Dana",
};

// The design's distance between the picture and the button, in twips.
constexpr int kButtonGap =
    kDedicationButtonRect.top - kDedicationPictureRect.top - kDedicationPictureRect.height;

int Round(double twips) {
    return static_cast<int>(std::lround(twips));
}

}  // namespace

const std::array<std::string_view, 4>& DedicationQuotations() {
    return kDedications;
}

int DedicationNumber(double r) {
    if (r < 0.15) return 1;
    if (r < 0.3) return 2;
    if (r < 0.8) return 3;
    return 4;
}

double DedicationDraw(int second_of_minute) {
    // The 32-bit Mersenne Twister gives the same numbers on every platform;
    // dividing by its range plus one keeps the draw below 1.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(second_of_minute));
    constexpr double kRange = static_cast<double>(std::mt19937::max()) + 1.0;
    return static_cast<double>(generator()) / kRange;
}

DedicationPlacement PlaceDedication(double outer_width, double outer_height) {
    DedicationPlacement placement{kDedicationPictureRect, kDedicationButtonRect};
    placement.picture.top = Round((outer_height - kDedicationPictureRect.height) / 4);
    placement.picture.left = Round((outer_width - kDedicationPictureRect.width) / 2);
    placement.button.top = placement.picture.top + kDedicationPictureRect.height + kButtonGap;
    placement.button.left = Round((outer_width - kDedicationButtonRect.width) / 2);
    return placement;
}

}  // namespace korvex::app
