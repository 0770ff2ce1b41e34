// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace korvex {

// How often the long passes of a run show how far they are.
inline constexpr std::int32_t kProgressEverySamples = 1000;

// Brings the progress label over the quotation and the option list with
// `text` at `points` and paints it at once. The label is painted in the
// colours it had; `text_colour` on white shows from its next paint on.
inline void ShowOnProgressLabel(Screen& screen, std::string_view text, double points,
                                Rgb text_colour) {
    screen.SetVisible(Control::kOptionList, false);
    screen.SetVisible(Control::kQuotationLabel, false);
    screen.SetVisible(Control::kProgressLabel, true);
    screen.SetText(Control::kProgressLabel, text);
    screen.SetFontSize(Control::kProgressLabel, points);
    screen.Repaint(Control::kProgressLabel);
    screen.SetTextColour(Control::kProgressLabel, text_colour);
    screen.SetBackgroundColour(Control::kProgressLabel, kWhite);
}

// The notice of a long pass over the samples, `done` of `total`: on the
// progress label at 26 points, and as `pass` for screens that draw more.
inline void ShowPassProgress(Screen& screen, std::string_view text, Rgb text_colour,
                             std::string_view pass, std::int32_t done, std::int32_t total) {
    constexpr double kProgressPoints = 26;
    ShowOnProgressLabel(screen, text, kProgressPoints, text_colour);
    screen.Progress(pass, static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
}

}  // namespace korvex
