#pragma once

#include <array>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// The main window's client area: 17535 x 12240 twips (1169 x 816 pixels).
inline constexpr int kForm1Width = 17535;
inline constexpr int kForm1Height = 12240;
inline constexpr const char* kForm1Caption =
    "Life table is the key to population ecology, pest management, and biological control";

// The elements of the main window that have a position of their own, in twips.
// Container "Form1" is the window itself.
struct ElementLayout {
    std::string_view name;
    std::string_view container;
    TwipRect rect;
};

inline constexpr std::array<ElementLayout, 16> kForm1Elements{{
    {"Label12", "Form1", {120, 120, 7815, 1335}},
    {"Frame4", "Form1", {120, 2040, 7815, 2775}},
    {"Frame1", "Form1", {120, 4920, 7815, 3255}},
    {"Frame5", "Form1", {120, 8280, 5775, 3300}},
    {"Frame6", "Form1", {6000, 8280, 5055, 3300}},
    {"Frame3", "Form1", {8040, 120, 9375, 8085}},
    {"Label13", "Frame3", {120, 240, 9135, 855}},
    {"Label4", "Frame3", {120, 7200, 9135, 735}},
    {"Label14", "Frame3", {120, 1200, 9135, 5895}},
    {"Label2", "Frame3", {240, 1200, 8700, 6375}},
    {"Frame2", "Form1", {11160, 8760, 6255, 2820}},
    {"Label6", "Frame2", {120, 300, 3735, 615}},
    {"Label15", "Form1", {11160, 8280, 6255, 450}},
    {"txtDatafile", "Form1", {120, 11640, 17295, 495}},
    // Frame5's picture of the six row labels (268 x 181 pixels) and the first
    // of its six text boxes; the others follow every kParameterRowPitch.
    {"Picture3", "Frame5", {120, 300, 268 * kTwipsPerPixel, 181 * kTwipsPerPixel}},
    {"txtCohortsize", "Frame5", {4200, 330, 1455, 390}},
}};

inline constexpr int kParameterRowPitch = 450;

inline constexpr std::array<std::string_view, 6> kParameterTextBoxes{
    "txtCohortsize", "txtMeanfecundity", "txtNetreproductiverate",
    "txtFiniteRate", "txtIntrinsicrate", "txtMeangenerationtime"};

// Image1: the start-up picture, 583 x 414 pixels.
inline constexpr int kImage1WidthPixels = 583;
inline constexpr int kImage1HeightPixels = 414;

// Where start-up places Image1 in Frame3 (step 4 of Form_Load): centred
// across, and 400 twips below the centre down.
struct TwipPoint {
    double left = 0;
    double top = 0;
};
constexpr TwipPoint Image1Position(double frame_width, double frame_height) {
    const double width = kImage1WidthPixels * kTwipsPerPixel;
    const double height = kImage1HeightPixels * kTwipsPerPixel;
    return {(frame_width - width) / 2, (frame_height - height) / 2 + 400};
}

// The title text of Label12: the product name and the edition.
inline constexpr const char* kProductName = "Korvex";
inline constexpr const char* kEditionName = "1 million-A5";
std::string_view TitleText();

const ElementLayout& FindElement(std::string_view name);

}  // namespace korvex::app
