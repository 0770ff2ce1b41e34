// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/dedication_window.h"
#include "app/main_window.h"
#include "app/program_end.h"
#include "runs/screen.h"

// Readable QStrings in the messages of failed expectations.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace korvex::app::testing {

// A clock that the test sets; the windows read it through a ClockFunction.
class TestClock {
  public:
    TestClock();
    Clock::time_point now() const { return now_; }
    void Set(Clock::time_point time) { now_ = time; }
    void Advance(std::chrono::milliseconds step) { now_ += step; }
    ClockFunction function() {
        return [this] { return now_; };
    }

  private:
    Clock::time_point now_{};
};

// A local date and time as a clock value.
Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second,
                            int millisecond = 0);

// The two windows as main() builds them, with a set clock and a program end
// that only records its code.
struct Windows {
    TestClock clock{};
    std::vector<int> end_codes{};
    ProgramEnd program_end{[this](int code) { end_codes.push_back(code); }};
    DedicationWindow dedication{program_end, clock.function()};
    std::unique_ptr<MainWindow> main_window{};

    Windows();
    explicit Windows(Clock::time_point start);
};

// A modal box as the answerer found it.
struct SeenBox {
    QString kind{};  // "message", "input", "file" or another class name
    QString title{};
    QString text{};
    QMessageBox::StandardButtons buttons{};
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString default_text{};
};

// Answers the modal boxes of a run, one scripted action per box, in order.
// It looks for the active modal widget every few milliseconds while a box's
// own event loop runs; an unexpected box is recorded and rejected, so that a
// wrong path fails the test instead of hanging it.
class ModalAnswerer : public QObject {
  public:
    using Action = std::function<void(QWidget*)>;

    ModalAnswerer();

    ModalAnswerer& Press(QMessageBox::StandardButton button);
    ModalAnswerer& Escape();       // the Esc key
    ModalAnswerer& CloseWindow();  // the title bar's close button
    ModalAnswerer& Type(const QString& text);
    ModalAnswerer& CancelInput();
    ModalAnswerer& Choose(const QString& path);
    ModalAnswerer& CancelFile();

    const std::vector<SeenBox>& seen() const { return seen_; }
    std::size_t pending() const { return actions_.size(); }
    int unexpected() const { return unexpected_; }

  private:
    void Poll();

    QTimer timer_{};
    std::deque<Action> actions_{};
    std::vector<SeenBox> seen_{};
    int unexpected_ = 0;
};

// The files of a folder (names and bytes), except the one named.
std::map<std::string, std::string> FolderFiles(const std::string& folder,
                                               const std::string& except);

// A file of tests/app/data.
std::string AppDataPath(const std::string& name);

}  // namespace korvex::app::testing
