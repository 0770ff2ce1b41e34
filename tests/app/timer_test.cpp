// SPDX-License-Identifier: GPL-3.0-or-later
// The two timers, tick by tick with a set clock.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "app/clock_text.h"
#include "app/colours.h"
#include "app/main_window_layout.h"
#include "app/timer_rules.h"
#include "qt_test_support.h"

namespace korvex::app::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Stops the real timers: the test ticks by hand.
void StopTimers(MainWindow& window) {
    window.clockTimer()->stop();
    window.noticeTimer()->stop();
}

// Columns: time after the start (milliseconds, may be negative), whether the
// first tick then ends the start-up period.
TEST(ClockTimer, StartUpPictureHiddenAfterMoreThan15WholeSeconds) {
    const std::pair<int, bool> cases[] = {
        {500, false},  {15000, false},  {15999, false}, {16000, true},
        {20000, true}, {-15000, false}, {-16000, true},  // the clock set back
    };
    for (const auto& [after, hidden] : cases) {
        SCOPED_TRACE(after);
        Windows windows;  // the start on a whole second
        StopTimers(*windows.main_window);
        windows.main_window->show();
        windows.clock.Advance(milliseconds(after));
        windows.main_window->tickClock();
        const MainWindow& window = *windows.main_window;
        EXPECT_EQ(window.label(kStartUpPictureName)->isVisible(), !hidden);
        EXPECT_EQ(window.label(kQuotationLabelName)->isVisible(), hidden);
        EXPECT_EQ(window.label(kOptionListName)->isVisible(), hidden);
        EXPECT_EQ(window.startUpPictureShowing(), !hidden);
    }
}

TEST(ClockTimer, WholeSecondsAreCountedOnTheClockNotAsElapsedTime) {
    // 15.2 seconds of elapsed time that cross 16 second boundaries.
    const Clock::time_point start = LocalTime(2024, 5, 12, 10, 20, 30, 900);
    EXPECT_EQ(WholeSecondsBetween(start, start + milliseconds(15200)), 16);
    EXPECT_TRUE(StartUpPeriodOver(start, start + milliseconds(15200)));
    EXPECT_FALSE(StartUpPeriodOver(start, start + milliseconds(15050)));
}

TEST(ClockTimer, StartUpPeriodEndsOnceAndTheA5PressEndsItToo) {
    {
        Windows windows;
        StopTimers(*windows.main_window);
        windows.main_window->show();
        windows.clock.Advance(seconds(20));
        windows.main_window->tickClock();
        // Something hides the option list again; later ticks leave it so.
        windows.main_window->label(kOptionListName)->hide();
        windows.main_window->tickClock();
        EXPECT_FALSE(windows.main_window->label(kOptionListName)->isVisible());
    }
    {
        Windows windows;
        MainWindow& window = *windows.main_window;
        StopTimers(window);
        window.show();
        ModalAnswerer answerer;  // the specific-sample run, left at once
        answerer.Escape().CancelInput();
        window.pressA5Button();
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_FALSE(window.startUpPictureShowing());
        // Whatever the run left, a tick after the period leaves it so.
        window.label(kOptionListName)->hide();
        window.label(kQuotationLabelName)->hide();
        windows.clock.Advance(seconds(20));
        window.tickClock();
        EXPECT_FALSE(window.label(kOptionListName)->isVisible());
        EXPECT_FALSE(window.label(kQuotationLabelName)->isVisible());
    }
}

TEST(ClockTimer, GreetingCycle) {
    // The greeting after each of the first 100 ticks, from the rules: the
    // first cycle shows "How do you do?" for 8 ticks (g = 0..7), later cycles
    // run g = 1..43.
    Windows windows;
    StopTimers(*windows.main_window);
    EXPECT_EQ(windows.main_window->label(kGreetingLabelName)->text(), "How do you do?");
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 100; ++tick) {
        windows.main_window->tickClock();
        shown.push_back(windows.main_window->label(kGreetingLabelName)->text().toStdString());
    }
    std::vector<std::string> expected;
    const auto add = [&expected](const char* text, int ticks) {
        for (int i = 0; i < ticks; ++i) expected.emplace_back(text);
    };
    const auto add_cycle = [&add](int first_greeting_ticks) {
        add("How do you do?", first_greeting_ticks);
        add("Wie geht es Ihnen?", 7);
        add("Como estas?", 7);
        add("Comment faites-vous?", 7);
        add("Nin hao ma?", 15);  // g = 29..43
    };
    add_cycle(8);  // g = 0..7
    add_cycle(7);  // g = 1..7
    add_cycle(7);
    expected.resize(100);
    EXPECT_EQ(shown, expected);
}

TEST(ClockTimer, GreetingTickRule) {
    // Columns: g before the tick, greeting (empty: unchanged), g after.
    struct Row {
        std::int16_t g = 0;
        const char* greeting = "";
        std::int16_t next = 0;
    };
    const Row rows[] = {
        {0, "How do you do?", 1},
        {7, "How do you do?", 8},
        {8, "Wie geht es Ihnen?", 9},
        {14, "Wie geht es Ihnen?", 15},
        {15, "Como estas?", 16},
        {21, "Como estas?", 22},
        {22, "Comment faites-vous?", 23},
        {28, "Comment faites-vous?", 29},
        {29, "Nin hao ma?", 30},
        {35, "Nin hao ma?", 36},
        {36, "", 37},
        {42, "", 43},
        {43, "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.g);
        const auto greeting = GreetingFor(row.g);
        EXPECT_EQ(greeting.value_or(""), row.greeting);
        EXPECT_EQ(NextGreetingTick(row.g), row.next);
    }
}

TEST(ClockTimer, ClockLabelShowsShortDateAndLongTime) {
    Windows windows(LocalTime(2024, 3, 7, 14, 5, 9));
    StopTimers(*windows.main_window);
    windows.main_window->tickClock();
    const QDateTime now(QDate(2024, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(windows.main_window->label(kClockLabelName)->text(), ClockText(now));
    EXPECT_EQ(ClockText(now, QLocale(QLocale::English, QLocale::UnitedStates)),
              "3/7/24 2:05:09 PM");
    EXPECT_EQ(ClockText(now, QLocale(QLocale::German, QLocale::Germany)), "07.03.24 14:05:09");
}

TEST(NoticeTimer, NoticeColourCycle) {
    // Columns: tick, notice tick after it, background, text colour.
    struct Row {
        int tick = 0;
        std::int16_t n = 0;
        QColor back{};
        QColor fore{};
    };
    const QColor cyan(0, 255, 255), yellow(255, 255, 0), blue(0, 0, 255), red(255, 0, 0);
    const QColor black(0, 0, 0), white(255, 255, 255);
    const Row rows[] = {
        {1, 1, cyan, black},  {2, 2, cyan, black},  {3, 3, yellow, blue},  {5, 5, yellow, blue},
        {6, 6, blue, white},  {8, 8, blue, white},  {9, 9, yellow, black}, {11, 11, yellow, black},
        {12, 12, red, white}, {14, 14, red, white}, {15, 15, red, white},  // 15: unchanged
        {16, 0, cyan, black}, {17, 1, cyan, black}, {19, 3, yellow, blue},
    };
    Windows windows;
    StopTimers(*windows.main_window);
    QLabel* notice = windows.main_window->label(kNoticeLabelName);
    // Until the first tick the notice has the window's own colours.
    EXPECT_EQ(BackgroundColour(notice), windows.main_window->palette().color(QPalette::Window));
    EXPECT_EQ(TextColour(notice), windows.main_window->palette().color(QPalette::WindowText));
    int tick = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tick);
        while (tick < row.tick) {
            windows.main_window->flashNotice();
            ++tick;
        }
        EXPECT_EQ(windows.main_window->noticeTick(), row.n);
        EXPECT_EQ(BackgroundColour(notice), row.back);
        EXPECT_EQ(TextColour(notice), row.fore);
    }
}

TEST(NoticeTimer, ColourRule) {
    EXPECT_EQ(NextNoticeTick(14), 15);
    EXPECT_EQ(NextNoticeTick(15), 0);
    EXPECT_FALSE(NoticeColoursFor(15).has_value());
    EXPECT_EQ(NoticeColoursFor(0)->background, (Rgb{0, 255, 255}));
}

}  // namespace
}  // namespace korvex::app::testing
