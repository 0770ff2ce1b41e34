#pragma once

#include <span>
#include <string_view>

#include "app/twips.h"

namespace korvex::app {

// The containers of the analysis button panel.
enum class Box { kForm1, kFrame4, kFrame1, kFrame6 };

// The three buttons that show a small picture instead of a caption.
enum class ButtonPicture { kNone, kFr, kCommand29, kCurtailedR };

// One button of the panel as the window design has it. The positions that
// the design leaves open (the top row, Frame1 and Frame6) are ours.
struct ButtonDesign {
    std::string_view name;
    std::string_view caption;  // trailing blanks kept
    Box box = Box::kForm1;
    TwipRect rect;
    bool enabled_at_design = true;
    bool visible_at_design = true;
    std::string_view tooltip;
    ButtonPicture picture = ButtonPicture::kNone;
};

// All 82 buttons: the top row, then Frame4, Frame1 and Frame6, each in
// reading order.
std::span<const ButtonDesign> PanelButtons();

const ButtonDesign& FindButton(std::string_view name);

// The button that acts, and the one start-up shows in the top row.
inline constexpr std::string_view kA5ButtonName = "cmdCalMNCforSpecR0";
inline constexpr std::string_view kShownAtStartName = "Command2";

}  // namespace korvex::app
