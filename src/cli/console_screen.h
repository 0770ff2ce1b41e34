// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/screen.h"

namespace korvex::cli {

// The screen of korvex-cli: the answers come from the command line. Result
// boxes go to standard output, error boxes to standard error; questions are
// answered silently. Progress is drawn on standard error when it is a
// terminal.
class ConsoleScreen : public Screen {
  public:
    // The answer to the box with this title; boxes without one answer Cancel
    // (or OK, or No, whichever they offer).
    void AnswerBox(std::string title, Answer answer) { answers_[std::move(title)] = answer; }
    // Boxes with this title are printed on standard output (others only when
    // they report an error).
    void PrintBox(std::string title) { printed_[std::move(title)] = true; }
    // Boxes with this title are printed on standard error.
    void ComplainBox(std::string title) { printed_[std::move(title)] = false; }
    void QueueInput(std::string text) { inputs_.push_back(std::move(text)); }
    void SetFile(std::string path) { file_ = std::move(path); }

    Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                      Icon icon) override;
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view default_text) override;
    std::string OpenFileDialog(std::string_view) override { return file_; }
    void SetVisible(Control, bool) override {}
    void SetText(Control, std::string_view) override {}
    void SetFontSize(Control, double) override {}
    void SetTextColour(Control, Rgb) override {}
    void SetBackgroundColour(Control, Rgb) override {}
    void Repaint(Control) override {}
    Clock::time_point Now() override { return Clock::now(); }
    void Beep() override {}
    void EndProgram(int exit_code) override { exit_code_ = exit_code; }
    void Progress(std::string_view what, std::uint64_t done, std::uint64_t total) override;

    int exit_code() const { return exit_code_; }
    // Boxes that reported a problem (printed on standard error).
    int complaints() const { return complaints_; }

  private:
    std::map<std::string, Answer, std::less<>> answers_;
    std::map<std::string, bool, std::less<>> printed_;
    std::deque<std::string> inputs_;
    std::string file_;
    int exit_code_ = 0;
    int complaints_ = 0;
    bool progress_shown_ = false;
};

}  // namespace korvex::cli
