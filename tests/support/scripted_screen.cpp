// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_screen.h"

#include <stdexcept>

namespace korvex::testing {

// These names are the prefixes of the event strings; "?" is reached only for a value outside the
// listed enumerators.
const char* ControlName(Control control) {
    switch (control) {
        case Control::kProgressLabel:
            return "progress";
        case Control::kQuotationLabel:
            return "quotation";
        case Control::kOptionList:
            return "options";
        case Control::kStartUpPicture:
            return "picture";
        case Control::kDataFilePath:
            return "path";
    }
    return "?";
}

namespace {

std::string Colour(Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

[[noreturn]] void Unexpected(std::string_view kind, std::string_view title) {
    throw std::logic_error("unexpected " + std::string(kind) + " box: " + std::string(title));
}

}  // namespace

// Each of these queueing methods returns the screen itself, so a test can chain them, as in
// screen.Press(a).Type("3").Choose(path).
ScriptedScreen& ScriptedScreen::Press(Answer answer) {
    answers_.push_back(answer);
    return *this;
}
ScriptedScreen& ScriptedScreen::Type(std::string text) {
    typed_.push_back(std::move(text));
    return *this;
}
ScriptedScreen& ScriptedScreen::Choose(std::string path) {
    files_.emplace_back(std::move(path));
    return *this;
}
ScriptedScreen& ScriptedScreen::CancelOpen() {
    // An empty entry in the file queue stands for a cancelled dialog, which OpenFileDialog answers
    // with the unchanged last_path.
    files_.emplace_back(std::nullopt);
    return *this;
}
ScriptedScreen& ScriptedScreen::At(Clock::time_point time) {
    times_.push_back(time);
    return *this;
}

Answer ScriptedScreen::MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                                  Icon icon) {
    // The box is recorded before the queue is checked, so a test that fails on an unexpected box
    // still finds that box in boxes.
    boxes.push_back({"message", std::string(title), std::string(text), buttons, icon, ""});
    if (answers_.empty()) Unexpected("message", title);
    // Answers are taken first in, first out, so the first Press answers the first message box.
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::string ScriptedScreen::InputBox(std::string_view prompt, std::string_view title,
                                     std::string_view default_text) {
    // An input box is always recorded with OK and Cancel and no icon, whatever the caller shows.
    boxes.push_back({"input", std::string(title), std::string(prompt), Buttons::kOkCancel,
                     Icon::kNone, std::string(default_text)});
    if (typed_.empty()) Unexpected("input", title);
    std::string text = std::move(typed_.front());
    typed_.pop_front();
    return text;
}

std::string ScriptedScreen::OpenFileDialog(std::string_view title) {
    // The recorded default text is the path chosen before this dialog, or empty before any choice.
    boxes.push_back({"open", std::string(title), "", Buttons::kOkCancel, Icon::kNone, last_path});
    if (files_.empty()) Unexpected("open", title);
    std::optional<std::string> chosen = std::move(files_.front());
    files_.pop_front();
    // A cancel leaves last_path as it was, so the caller gets the previous choice back, or an
    // empty string if nothing was chosen before.
    if (chosen) last_path = *chosen;
    return last_path;
}

void ScriptedScreen::SetVisible(Control control, bool visible) {
    events.push_back(std::string(ControlName(control)) + " visible=" + (visible ? "1" : "0"));
}
void ScriptedScreen::SetText(Control control, std::string_view text) {
    events.push_back(std::string(ControlName(control)) + " text=" + std::string(text));
}
void ScriptedScreen::SetFontSize(Control control, double points) {
    // The size is truncated toward zero, so 26.7 points is recorded as "font=26".
    events.push_back(std::string(ControlName(control)) +
                     " font=" + std::to_string(static_cast<int>(points)));
}
void ScriptedScreen::SetTextColour(Control control, Rgb colour) {
    events.push_back(std::string(ControlName(control)) + " colour=" + Colour(colour));
}
void ScriptedScreen::SetBackgroundColour(Control control, Rgb colour) {
    events.push_back(std::string(ControlName(control)) + " background=" + Colour(colour));
}
void ScriptedScreen::Repaint(Control control) {
    events.push_back(std::string(ControlName(control)) + " repaint");
}

Clock::time_point ScriptedScreen::Now() {
    // Each call consumes one queued time; once the queue is empty, the last consumed time keeps
    // coming back, or a default-constructed time_point if none was ever queued.
    if (!times_.empty()) {
        now_ = times_.front();
        times_.pop_front();
    }
    return now_;
}

}  // namespace korvex::testing
