// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "korvex/progress.h"
#include "runs/screen.h"

namespace korvex {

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

// The engine's progress as the window shows it: the passes over the samples
// on the progress label, and every pass to screens that draw more.
class LabelProgress final : public Progress {
  public:
    explicit LabelProgress(Screen& screen) : screen_(screen) {}
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override;

  private:
    Screen& screen_;
};

}  // namespace korvex
