#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace korvex {

// The notice that the two long steps of an A5 run show every 1,000 samples:
// Label2 over the quotation and option list, 26 points, painted at once with
// the colours it had; the step's own colours show from the next paint on.
inline void ShowStepProgress(Screen& screen, const std::string& caption, Rgb text_colour,
                             std::string_view pass, std::int32_t done, std::int32_t total) {
    screen.SetVisible(Control::Label14, false);
    screen.SetVisible(Control::Label4, false);
    screen.SetVisible(Control::Label2, true);
    screen.SetCaption(Control::Label2, caption);
    screen.SetFontSize(Control::Label2, 26);
    screen.Repaint(Control::Label2);
    screen.SetForeColor(Control::Label2, text_colour);
    screen.SetBackColor(Control::Label2, kWhite);
    screen.Progress(pass, static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
}

}  // namespace korvex
