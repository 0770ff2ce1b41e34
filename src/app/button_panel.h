// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// Where a button of the panel sits.
enum class ButtonBox {
    kTopRow,          // the row between the title and the boxes, in the window itself
    kMainProcedures,  // the "Main procedures" box
    kMainFigures,     // the "Main figures" box
    kToolBox,         // the untitled box beside the population parameters, with A5 and Quit
};

// The layout name of the box's container.
std::string_view ContainerName(ButtonBox box);

// The three buttons that show a small picture instead of a text.
enum class ButtonPicture { kNone, kFecundityBars, kSurvivalCurve, kCurtailedCurve };

// One button of the panel as the window design has it; `name` is its layout
// name. The positions that the design leaves open (the top row, the main
// figures and the tool box) are ours.
struct ButtonDesign {
    std::string_view name{};
    std::string_view text{};
    ButtonBox box = ButtonBox::kTopRow;
    TwipRect rect{};
    bool enabled_at_design = true;
    bool visible_at_design = true;
    std::string_view tooltip{};
    ButtonPicture picture = ButtonPicture::kNone;
};

// All 82 buttons: the top row, then the main procedures, the main figures
// and the tool box, each in reading order.
std::span<const ButtonDesign> PanelButtons();

// The button of the given layout name; a name the panel lacks is a mistake
// in the caller's code and throws std::out_of_range.
const ButtonDesign& FindButton(std::string_view name);

// The button that acts, and the one start-up shows in the top row.
inline constexpr std::string_view kA5ButtonName = "cmdCalMNCforSpecR0";
inline constexpr std::string_view kShownAtStartName = "Command2";

}  // namespace korvex::app
