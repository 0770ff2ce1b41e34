// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt screen: boxes with exactly the given buttons, Esc and close, the
// input box, the file-open dialog that keeps its path, labels, beeps.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "app/beep_limiter.h"
#include "app/colours.h"
#include "app/main_window_layout.h"
#include "app/qt_text.h"
#include "qt_test_support.h"
#include "support/test_files.h"

namespace korvex::app::testing {
namespace {

using QB = QMessageBox;

// Columns: buttons asked for, the Qt buttons shown.
TEST(QtScreen, MessageBoxShowsExactlyTheGivenButtonsAndNoIcon) {
    // Each row pairs the Buttons value passed in with the exact set of standard buttons the box
    // must show, no more and no fewer.
    const std::pair<Buttons, QMessageBox::StandardButtons> cases[] = {
        {Buttons::kOk, QB::Ok},
        {Buttons::kOkCancel, QB::Ok | QB::Cancel},
        {Buttons::kYesNo, QB::Yes | QB::No},
        {Buttons::kYesNoCancel, QB::Yes | QB::No | QB::Cancel},
    };
    // One set of windows serves every row; each row gets a fresh answerer, so no action is left
    // over from the row before.
    Windows windows;
    for (const auto& [buttons, shown] : cases) {
        const bool has_ok = (shown & QB::Ok) != 0;
        ModalAnswerer answerer;
        // Boxes with OK are answered with OK, the rest with Yes; for example, kYesNo is pressed
        // Yes and must return Answer::kYes.
        answerer.Press(has_ok ? QB::Ok : QB::Yes);
        const Answer answer = windows.main_window->screen().MessageBox("line 1\nline 2", buttons,
                                                                       "A title", Icon::kNone);
        // Exactly one box was seen, so the call showed a single modal box and returned once it was
        // answered.
        ASSERT_EQ(answerer.seen().size(), 1u);
        const SeenBox& seen = answerer.seen()[0];
        EXPECT_EQ(seen.kind, "message");
        EXPECT_EQ(seen.title, "A title");
        EXPECT_EQ(seen.text, "line 1\nline 2");
        EXPECT_EQ(seen.buttons, shown);
        EXPECT_EQ(seen.icon, QB::NoIcon);
        EXPECT_EQ(answer, has_ok ? Answer::kOk : Answer::kYes);
    }
}

TEST(QtScreen, ErrorBoxMayCarryTheCriticalIcon) {
    Windows windows;
    ModalAnswerer answerer;
    answerer.Press(QB::Ok);
    // The answer is ignored; only the icon is checked here.
    windows.main_window->screen().MessageBox("failed", Buttons::kOk, "Error", Icon::kCritical);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].icon, QB::Critical);
}

// Columns: buttons, answer to Esc, answer to the close button.
TEST(QtScreen, EscAndCloseAnswerCancelOrNo) {
    // One expected answer covers both Esc and the close button: Cancel when the box has it,
    // otherwise No, and Ok for a box with OK alone.
    const std::tuple<Buttons, Answer> cases[] = {
        {Buttons::kYesNoCancel, Answer::kCancel},
        {Buttons::kOkCancel, Answer::kCancel},
        {Buttons::kYesNo, Answer::kNo},
        {Buttons::kOk, Answer::kOk},
    };
    Windows windows;
    for (const auto& [buttons, expected] : cases) {
        {
            // Each answerer lives in its own block, so its timer stops before the next box is
            // opened.
            ModalAnswerer answerer;
            answerer.Escape();
            EXPECT_EQ(windows.main_window->screen().MessageBox("?", buttons, "Esc", Icon::kNone),
                      expected);
            // No action is left pending, which shows that a box really appeared and took the Esc.
            EXPECT_EQ(answerer.pending(), 0u);
        }
        {
            ModalAnswerer answerer;
            answerer.CloseWindow();
            EXPECT_EQ(windows.main_window->screen().MessageBox("?", buttons, "Close", Icon::kNone),
                      expected);
            EXPECT_EQ(answerer.pending(), 0u);
        }
    }
}

TEST(QtScreen, InputBox) {
    Windows windows;
    {
        ModalAnswerer answerer;
        answerer.Type("1.25");
        // The typed text replaces the default "0.5", and the trailing newline of the prompt
        // reaches the box unchanged.
        EXPECT_EQ(windows.main_window->screen().InputBox("Prompt\n", "Title", "0.5"), "1.25");
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].kind, "input");
        EXPECT_EQ(answerer.seen()[0].title, "Title");
        EXPECT_EQ(answerer.seen()[0].text, "Prompt\n");
        EXPECT_EQ(answerer.seen()[0].default_text, "0.5");
    }
    {
        ModalAnswerer answerer;
        answerer.CancelInput();
        // Cancelling gives an empty string, just as Esc does in the next block.
        EXPECT_EQ(windows.main_window->screen().InputBox("Prompt", "Title", "0.5"), "");
    }
    {
        ModalAnswerer answerer;
        answerer.Escape();
        EXPECT_EQ(windows.main_window->screen().InputBox("Prompt", "Title", "0.5"), "");
    }
}

// One screen is used for all four calls, so the path it remembers carries over from one call to
// the next.
TEST(QtScreen, FileDialogKeepsTheLastPath) {
    korvex::testing::TempDir folder;
    const std::string first = folder.Write("first.txt", "1");
    const std::string second = folder.Write("second.txt", "2");
    Windows windows;
    QtScreen& screen = windows.main_window->screen();
    {
        ModalAnswerer answerer;
        answerer.CancelFile();
        EXPECT_EQ(screen.OpenFileDialog("Open it"), "");  // nothing chosen yet
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].kind, "file");
        EXPECT_EQ(answerer.seen()[0].title, "Open it");
    }
    {
        ModalAnswerer answerer;
        answerer.Choose(QString::fromStdString(first));
        EXPECT_EQ(screen.OpenFileDialog("Open it"), first);
    }
    {
        ModalAnswerer answerer;
        answerer.CancelFile();
        // After a file has been chosen, cancelling returns that earlier path rather than an empty
        // string.
        EXPECT_EQ(screen.OpenFileDialog("Open it"), first);  // kept
    }
    {
        ModalAnswerer answerer;
        answerer.Choose(QString::fromStdString(second));
        EXPECT_EQ(screen.OpenFileDialog("Open it"), second);
    }
}

TEST(QtScreen, ControlsOfTheMainWindow) {
    Windows windows;
    // The window is shown because a child of a hidden window always reports isVisible as false.
    windows.main_window->show();
    QtScreen& screen = windows.main_window->screen();
    QLabel* progress = windows.main_window->label(kProgressLabelName);
    screen.SetVisible(Control::kProgressLabel, true);
    screen.SetText(Control::kProgressLabel, "Completed.\nTotal time = 0 sec.");
    screen.SetFontSize(Control::kProgressLabel, 40);
    screen.Repaint(Control::kProgressLabel);
    screen.SetTextColour(Control::kProgressLabel, kRed);
    screen.SetBackgroundColour(Control::kProgressLabel, kWhite);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->text(), "Completed.\nTotal time = 0 sec.");
    // The size asked for was 40 but the label's pixel size is 53, so the size is not used as
    // pixels directly.
    EXPECT_EQ(progress->font().pixelSize(), 53);
    EXPECT_EQ(TextColour(progress), QColor(255, 0, 0));
    EXPECT_EQ(BackgroundColour(progress), QColor(255, 255, 255));
    // The data file path control is a text box, not a label.
    screen.SetText(Control::kDataFilePath, "/data/file.txt");
    EXPECT_EQ(windows.main_window->textBox(kDataFilePathBoxName)->text(), "/data/file.txt");
    QLabel* picture = windows.main_window->label(kStartUpPictureName);
    screen.SetText(Control::kStartUpPicture, "no text on a picture");
    // Setting text on the picture leaves it without text and keeps its pixmap.
    EXPECT_EQ(picture->text(), "");
    EXPECT_FALSE(picture->pixmap().isNull());
    screen.SetVisible(Control::kStartUpPicture, false);
    EXPECT_FALSE(picture->isVisible());
    // The screen's time comes from the test clock, not from the real time.
    EXPECT_EQ(screen.Now(), windows.clock.now());
}

// Columns: the control, the layout name of the widget it changes.
TEST(QtScreen, EachControlChangesItsOwnWidget) {
    const std::pair<Control, std::string_view> cases[] = {
        {Control::kProgressLabel, kProgressLabelName},
        {Control::kQuotationLabel, kQuotationLabelName},
        {Control::kOptionList, kOptionListName},
        {Control::kStartUpPicture, kStartUpPictureName},
        {Control::kDataFilePath, kDataFilePathBoxName},
    };
    Windows windows;
    windows.main_window->show();
    QtScreen& screen = windows.main_window->screen();
    for (const auto& [control, name] : cases) {
        SCOPED_TRACE(name);
        // Widgets are found by the object names the layout gives them.
        const auto* widget = windows.main_window->findChild<QWidget*>(ToQString(name));
        ASSERT_NE(widget, nullptr);
        screen.SetVisible(control, false);
        EXPECT_FALSE(widget->isVisible());
        screen.SetVisible(control, true);
        EXPECT_TRUE(widget->isVisible());
        screen.SetBackgroundColour(control, kCyan);
        EXPECT_EQ(BackgroundColour(widget), QColor(0, 255, 255));
    }
}

TEST(QtScreen, AtMostOneBeepInAnyHalfSecond) {
    BeepLimiter limiter;
    // A default-constructed Time serves as the starting point.
    const BeepLimiter::Time start{};
    using std::chrono::milliseconds;
    EXPECT_TRUE(limiter.Allow(start));
    // The half-second is counted from the last beep allowed: 1 and 499 ms are refused, 500 is
    // allowed, 900 is only 400 ms after that and is refused, and 1000 is allowed.
    EXPECT_FALSE(limiter.Allow(start + milliseconds(1)));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(499)));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(500)));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(900)));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(1000)));

    Windows windows;
    for (int i = 0; i < 100000; ++i) windows.main_window->screen().Beep();
    // Every call is counted as asked, but only calls the limiter lets through are counted as
    // sounded.
    EXPECT_EQ(windows.main_window->screen().beeps_asked(), 100000);
    EXPECT_LE(windows.main_window->screen().beeps_sounded(), 2);
}

TEST(QtScreen, EndProgramIsOnlyARequest) {
    Windows windows;
    // EndProgram only records the code; program_end is not called, so no end code is recorded.
    windows.main_window->screen().EndProgram(3);
    EXPECT_EQ(windows.main_window->screen().end_request(), 3);
    EXPECT_TRUE(windows.end_codes.empty());
}

}  // namespace
}  // namespace korvex::app::testing
