// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/beep_limiter.h"
#include "runs/screen.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace korvex::app {

// The widgets of the main window that the analyses change, one for each
// Control.
struct ScreenControls {
    QWidget* dialog_owner = nullptr;  // the window the boxes and dialogs belong to
    QLabel* progress_label = nullptr;
    QLabel* quotation_label = nullptr;
    QLabel* option_list = nullptr;
    QLabel* start_up_picture = nullptr;
    QLineEdit* data_file_path = nullptr;
};

using ClockFunction = std::function<Clock::time_point()>;

// The screen layer of the analyses on Qt widgets. Every box is modal; the
// analyses themselves never yield to the event loop, so only Repaint shows
// anything while they compute.
class QtScreen : public Screen {
  public:
    QtScreen(ScreenControls controls, ClockFunction clock);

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

    Clock::time_point Now() override { return clock_(); }
    void Beep() override;
    void EndProgram(int exit_code) override { end_request_ = exit_code; }

    // The exit code an analysis asked the program to end with, if it did.
    std::optional<int> end_request() const { return end_request_; }
    // How many beeps the analyses asked for, and how many sounded (at most
    // one in any half second).
    int beeps_asked() const { return beeps_asked_; }
    int beeps_sounded() const { return beeps_sounded_; }
    // The path the file-open dialog keeps.
    const std::string& last_path() const { return last_path_; }

  private:
    QWidget* Widget(Control control) const;

    ScreenControls controls_{};
    ClockFunction clock_{};
    BeepLimiter beep_limiter_{};
    int beeps_asked_ = 0;
    int beeps_sounded_ = 0;
    std::string last_path_{};
    std::optional<int> end_request_{};
};

}  // namespace korvex::app
