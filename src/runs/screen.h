// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// The buttons a message box offers.
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };

// The button pressed. Closing a box (or Esc) answers Cancel where Cancel is
// offered, No in a Yes/No box and OK in an OK box.
enum class Answer { kOk, kCancel, kYes, kNo };

// Message boxes of the analyses show no icon; only the box that reports an
// error before the program ends carries one.
enum class Icon { kNone, kCritical };

// The parts of the main window that the analyses change.
enum class Control {
    kProgressLabel,   // the large notice over the picture area: progress, then "Completed."
    kQuotationLabel,  // the quotation of the day
    kOptionList,      // the list of the program's options
    kStartUpPicture,  // the picture shown at start-up
    kDataFilePath,    // the box that shows the path of the data file
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kMagenta{255, 0, 255};

using Clock = std::chrono::system_clock;

// The screen as the desktop's analyses see it. The desktop program
// implements it with Qt widgets (QtScreen), and the tests with a script
// (tests/support/scripted_screen). Every call is modal: it returns when the user has answered.
// Texts are UTF-8; the lines of a box's text are separated by a single LF.
class Screen {
  public:
    virtual ~Screen() = default;

    virtual Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                              Icon icon = Icon::kNone) = 0;
    // Returns the text typed, or "" when the box is cancelled.
    virtual std::string InputBox(std::string_view prompt, std::string_view title,
                                 std::string_view default_text) = 0;
    // The file-open dialog keeps the last chosen path for the life of the
    // process, offers it as the initial name and returns it again when the
    // user cancels ("" if no file has been chosen yet).
    virtual std::string OpenFileDialog(std::string_view title) = 0;

    virtual void SetVisible(Control control, bool visible) = 0;
    virtual void SetText(Control control, std::string_view text) = 0;
    virtual void SetFontSize(Control control, double points) = 0;
    virtual void SetTextColour(Control control, Rgb colour) = 0;
    virtual void SetBackgroundColour(Control control, Rgb colour) = 0;
    // Paints the control at once, while the analysis keeps the event loop.
    virtual void Repaint(Control control) = 0;

    // The current local date and time.
    virtual Clock::time_point Now() = 0;
    virtual void Beep() = 0;
    // Ends the program once the current event handler returns.
    virtual void EndProgram(int exit_code) = 0;

    // Progress of a long pass (reading, the two long A5 steps), for screens
    // that show more than the progress label does. `done` of `total` units.
    virtual void Progress(std::string_view /*what*/, std::uint64_t /*done*/,
                          std::uint64_t /*total*/) {}
};

}  // namespace korvex
