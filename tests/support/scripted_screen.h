// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runs/screen.h"

namespace korvex::testing {

// A box as the analyses showed it.
struct ShownBox {
    std::string kind;  // "message", "input" or "open"
    std::string title;
    std::string text;  // message text or input prompt
    Buttons buttons = Buttons::kOk;
    Icon icon = Icon::kNone;
    std::string default_text;
};

// The screen of the tests: every answer comes from a queue, and every box,
// control change, beep and program end is recorded. A box for which no answer
// is queued fails the test at once.
class ScriptedScreen : public Screen {
  public:
    // Answers, consumed in order, each by the next box of its kind.
    ScriptedScreen& Press(Answer answer);
    ScriptedScreen& Type(std::string text);
    ScriptedScreen& Choose(std::string path);  // a file in the open dialog
    ScriptedScreen& CancelOpen();              // cancel the open dialog
    // Times returned by Now(), in order; the last one repeats.
    ScriptedScreen& At(Clock::time_point time);

    Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                      Icon icon) override;
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view default_text) override;
    std::string OpenFileDialog(std::string_view title) override;
    void SetVisible(Control control, bool visible) override;
    void SetText(Control control, std::string_view text) override;
    void SetFontSize(Control control, double points) override;
    void SetTextColour(Control control, Rgb colour) override;
    void SetBackgroundColour(Control control, Rgb colour) override;
    void Repaint(Control control) override;
    Clock::time_point Now() override;
    void Beep() override { ++beeps; }
    void EndProgram(int exit_code) override { ended = exit_code; }

    // What happened, in order.
    std::vector<ShownBox> boxes;
    // Control changes as "progress text=...", "progress visible=1", "progress font=26",
    // "progress colour=255,0,0", "progress background=255,255,255", "progress repaint"
    // (controls: progress, quotation, options, picture, path).
    std::vector<std::string> events;
    int beeps = 0;
    std::optional<int> ended;
    std::string last_path;  // what the open dialog keeps

    // Unanswered queue entries (a finished test expects none left).
    std::size_t pending() const { return answers_.size() + typed_.size() + files_.size(); }

  private:
    std::deque<Answer> answers_;
    std::deque<std::string> typed_;
    std::deque<std::optional<std::string>> files_;
    std::deque<Clock::time_point> times_;
    Clock::time_point now_{};
};

const char* ControlName(Control control);

}  // namespace korvex::testing
