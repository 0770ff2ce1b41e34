// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// The main window's client area: 17535 x 12240 twips (1169 x 816 pixels).
inline constexpr int kMainWindowWidth = 17535;
inline constexpr int kMainWindowHeight = 12240;
inline constexpr const char* kMainWindowTitle =
    "Life table is the key to population ecology, pest management, and biological control";

// Every widget keeps its layout name as its Qt object name, so that the
// tables below and the tests find it. These are the names the code uses.
inline constexpr std::string_view kMainWindowName = "Form1";
inline constexpr std::string_view kTitleLabelName = "Label12";
inline constexpr std::string_view kMainProceduresBoxName = "Frame4";
inline constexpr std::string_view kMainFiguresBoxName = "Frame1";
inline constexpr std::string_view kParametersBoxName = "Frame5";
inline constexpr std::string_view kToolBoxName = "Frame6";  // untitled, with A5 and Quit
inline constexpr std::string_view kGraphBoxName = "Frame3";
inline constexpr std::string_view kAuthorBoxName = "Frame2";
inline constexpr std::string_view kGreetingLabelName = "Label13";
inline constexpr std::string_view kQuotationLabelName = "Label4";
inline constexpr std::string_view kOptionListName = "Label14";
inline constexpr std::string_view kProgressLabelName = "Label2";
inline constexpr std::string_view kStartUpPictureName = "Image1";
inline constexpr std::string_view kClockLabelName = "Label6";
inline constexpr std::string_view kNoticeLabelName = "Label15";
inline constexpr std::string_view kDataFilePathBoxName = "txtDatafile";
inline constexpr std::string_view kParameterPictureName = "Picture3";

// A widget of the main window with a position of its own, in twips, inside
// the container of the given layout name.
struct ElementLayout {
    std::string_view name{};
    std::string_view container{};
    TwipRect rect{};
};

inline constexpr std::array<ElementLayout, 16> kMainWindowElements{{
    {kTitleLabelName, kMainWindowName, {120, 120, 7815, 1335}},
    {kMainProceduresBoxName, kMainWindowName, {120, 2040, 7815, 2775}},
    {kMainFiguresBoxName, kMainWindowName, {120, 4920, 7815, 3255}},
    {kParametersBoxName, kMainWindowName, {120, 8280, 5775, 3300}},
    {kToolBoxName, kMainWindowName, {6000, 8280, 5055, 3300}},
    {kGraphBoxName, kMainWindowName, {8040, 120, 9375, 8085}},
    {kGreetingLabelName, kGraphBoxName, {120, 240, 9135, 855}},
    {kQuotationLabelName, kGraphBoxName, {120, 7200, 9135, 735}},
    {kOptionListName, kGraphBoxName, {120, 1200, 9135, 5895}},
    {kProgressLabelName, kGraphBoxName, {240, 1200, 8700, 6375}},
    {kAuthorBoxName, kMainWindowName, {11160, 8760, 6255, 2820}},
    {kClockLabelName, kAuthorBoxName, {120, 300, 3735, 615}},
    {kNoticeLabelName, kMainWindowName, {11160, 8280, 6255, 450}},
    {kDataFilePathBoxName, kMainWindowName, {120, 11640, 17295, 495}},
    // The picture of the six parameter names (268 x 181 pixels) and the first
    // of their six text boxes; the others follow every kParameterRowPitch.
    {kParameterPictureName,
     kParametersBoxName,
     {120, 300, 268 * kTwipsPerPixel, 181 * kTwipsPerPixel}},
    {"txtCohortsize", kParametersBoxName, {4200, 330, 1455, 390}},
}};

inline constexpr int kParameterRowPitch = 450;

inline constexpr std::array<std::string_view, 6> kParameterTextBoxes{
    "txtCohortsize", "txtMeanfecundity", "txtNetreproductiverate",
    "txtFiniteRate", "txtIntrinsicrate", "txtMeangenerationtime"};

// The start-up picture, 583 x 414 pixels.
inline constexpr int kStartUpPictureWidth = 583;
inline constexpr int kStartUpPictureHeight = 414;

// The start-up picture sits centred across the graph box and this far below
// its centre, clear of the greeting at the box's top.
inline constexpr double kStartUpPictureDrop = 400;  // twips

struct TwipPoint {
    double left = 0;
    double top = 0;
};
constexpr TwipPoint StartUpPicturePosition(double graph_box_width, double graph_box_height) {
    const double width = kStartUpPictureWidth * kTwipsPerPixel;
    const double height = kStartUpPictureHeight * kTwipsPerPixel;
    return {(graph_box_width - width) / 2, (graph_box_height - height) / 2 + kStartUpPictureDrop};
}

// The title: the product name and the edition.
inline constexpr const char* kProductName = "Korvex";
inline constexpr const char* kEditionName = "1 million-A5";
std::string_view TitleText();

// The row of a layout table with the given layout name. A name the table
// lacks is a mistake in the program's own code and throws std::out_of_range.
template <typename Row, std::size_t kRows>
const Row& FindByLayoutName(const std::array<Row, kRows>& table, std::string_view name) {
    const auto row = std::ranges::find(table, name, &Row::name);
    if (row == table.end()) throw std::out_of_range("no " + std::string(name) + " in the layout");
    return *row;
}

inline const ElementLayout& FindElement(std::string_view name) {
    return FindByLayoutName(kMainWindowElements, name);
}

}  // namespace korvex::app
