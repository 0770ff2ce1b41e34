// The Qt screen: boxes with exactly the given buttons, Esc and close, the
// input box, the file-open dialog that keeps its path, labels, beeps.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "app/beep_limiter.h"
#include "app/colours.h"
#include "qt_test_support.h"
#include "support/test_files.h"

namespace korvex::app::testing {
namespace {

using QB = QMessageBox;

// Columns: buttons asked for, the Qt buttons shown.
TEST(QtScreen, MessageBoxShowsExactlyTheGivenButtonsAndNoIcon) {
    const std::pair<Buttons, QMessageBox::StandardButtons> cases[] = {
        {Buttons::kOk, QB::Ok},
        {Buttons::kOkCancel, QB::Ok | QB::Cancel},
        {Buttons::kYesNo, QB::Yes | QB::No},
        {Buttons::kYesNoCancel, QB::Yes | QB::No | QB::Cancel},
    };
    Windows windows;
    for (const auto& [buttons, shown] : cases) {
        const bool has_ok = (shown & QB::Ok) != 0;
        ModalAnswerer answerer;
        answerer.Press(has_ok ? QB::Ok : QB::Yes);
        const Answer answer =
            windows.form->screen().MessageBox("line 1\nline 2", buttons, "A title", Icon::kNone);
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
    windows.form->screen().MessageBox("failed", Buttons::kOk, "Error", Icon::kCritical);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].icon, QB::Critical);
}

// Columns: buttons, answer to Esc, answer to the close button.
TEST(QtScreen, EscAndCloseAnswerCancelOrNo) {
    const std::tuple<Buttons, Answer> cases[] = {
        {Buttons::kYesNoCancel, Answer::kCancel},
        {Buttons::kOkCancel, Answer::kCancel},
        {Buttons::kYesNo, Answer::kNo},
        {Buttons::kOk, Answer::kOk},
    };
    Windows windows;
    for (const auto& [buttons, expected] : cases) {
        {
            ModalAnswerer answerer;
            answerer.Escape();
            EXPECT_EQ(windows.form->screen().MessageBox("?", buttons, "Esc", Icon::kNone),
                      expected);
            EXPECT_EQ(answerer.pending(), 0u);
        }
        {
            ModalAnswerer answerer;
            answerer.CloseWindow();
            EXPECT_EQ(windows.form->screen().MessageBox("?", buttons, "Close", Icon::kNone),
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
        EXPECT_EQ(windows.form->screen().InputBox("Prompt\n", "Title", "0.5"), "1.25");
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].kind, "input");
        EXPECT_EQ(answerer.seen()[0].title, "Title");
        EXPECT_EQ(answerer.seen()[0].text, "Prompt\n");
        EXPECT_EQ(answerer.seen()[0].default_text, "0.5");
    }
    {
        ModalAnswerer answerer;
        answerer.CancelInput();
        EXPECT_EQ(windows.form->screen().InputBox("Prompt", "Title", "0.5"), "");
    }
    {
        ModalAnswerer answerer;
        answerer.Escape();
        EXPECT_EQ(windows.form->screen().InputBox("Prompt", "Title", "0.5"), "");
    }
}

TEST(QtScreen, FileDialogKeepsTheLastPath) {
    korvex::testing::TempDir folder;
    const std::string first = folder.Write("first.txt", "1");
    const std::string second = folder.Write("second.txt", "2");
    Windows windows;
    QtScreen& screen = windows.form->screen();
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
    windows.form->show();
    QtScreen& screen = windows.form->screen();
    QLabel* label2 = windows.form->Label("Label2");
    screen.SetVisible(Control::Label2, true);
    screen.SetCaption(Control::Label2, "Completed.\nTotal time = 0 sec.");
    screen.SetFontSize(Control::Label2, 40);
    screen.Repaint(Control::Label2);
    screen.SetForeColor(Control::Label2, kRed);
    screen.SetBackColor(Control::Label2, kWhite);
    EXPECT_TRUE(label2->isVisible());
    EXPECT_EQ(label2->text(), "Completed.\nTotal time = 0 sec.");
    EXPECT_EQ(label2->font().pixelSize(), 53);
    EXPECT_EQ(ForeColour(label2), QColor(255, 0, 0));
    EXPECT_EQ(BackColour(label2), QColor(255, 255, 255));
    screen.SetCaption(Control::txtDatafile, "/data/file.txt");
    EXPECT_EQ(windows.form->TextBox("txtDatafile")->text(), "/data/file.txt");
    screen.SetVisible(Control::Image1, false);
    EXPECT_FALSE(windows.form->Label("Image1")->isVisible());
    EXPECT_EQ(screen.Now(), windows.clock.now());
}

TEST(QtScreen, AtMostOneBeepInAnyHalfSecond) {
    BeepLimiter limiter;
    const BeepLimiter::Time start{};
    using std::chrono::milliseconds;
    EXPECT_TRUE(limiter.Allow(start));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(1)));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(499)));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(500)));
    EXPECT_FALSE(limiter.Allow(start + milliseconds(900)));
    EXPECT_TRUE(limiter.Allow(start + milliseconds(1000)));

    Windows windows;
    for (int i = 0; i < 100000; ++i) windows.form->screen().Beep();
    EXPECT_EQ(windows.form->screen().beeps_asked(), 100000);
    EXPECT_LE(windows.form->screen().beeps_sounded(), 2);
}

TEST(QtScreen, EndProgramIsOnlyARequest) {
    Windows windows;
    windows.form->screen().EndProgram(3);
    EXPECT_EQ(windows.form->screen().end_request(), 3);
    EXPECT_TRUE(windows.end_codes.empty());
}

}  // namespace
}  // namespace korvex::app::testing
