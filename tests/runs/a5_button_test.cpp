// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/a5_button.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runs/dialog_texts.h"
#include "support/record_files.h"
#include "support/scripted_screen.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using std::chrono::seconds;
using testing::RecordFileText;
using testing::RecordSample;
using testing::ScriptedScreen;
using testing::TempDir;

// Only the gap between the two scripted clock readings, kStart and kStart + 57 s, shows in the
// results, as "Total time = 57 sec." in the completion text.
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(24 * 20000);

// Each press records these three events before showing any dialog, so a run that ends early leaves
// exactly this list.
const std::vector<std::string> kButtonEvents = {"picture visible=0", "quotation visible=1",
                                                "options visible=1"};

// Fixture for A5 button tests. dir_ holds the record files, state_ carries DesktopState from one
// press to the next, and screen_ replays queued answers while recording every box, event and beep.
class A5ButtonTest : public ::testing::Test {
  protected:
    // Writes a two-sample record file under the given condition line. The samples are {1, 2, 3}
    // with R0 1.5 and lambda 1.1, and {3, 3, 1} with R0 2 and lambda 1.2. Any condition other than
    // the default one makes the run show the correction dialog.
    std::string Record(const std::string& condition = "AllBoot-Yes and KorvexMating-Yes") {
        return dir_.Write(
            "record.txt",
            RecordFileText({{{1, 2, 3}, "1.5", "1.1"}, {{3, 3, 1}, "2", "1.2"}}, condition));
    }
    // Answers must be queued on screen_ before calling, because the run consumes them in the order
    // its dialogs appear.
    void Press() { PressA5Button(state_, screen_); }
    // Box titles in the order they were shown, used where only the count of boxes matters.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& box : screen_.boxes) titles.push_back(box.title);
        return titles;
    }

    TempDir dir_;
    DesktopState state_;
    ScriptedScreen screen_;
};

// The condition line lacks "-Yes" at its end. The queued answers are Yes in the option dialog, Yes
// in the explanation, the file in the open dialog, No in the correction dialog, 7 in the R0 box
// and OK on the completion box. The two clock readings come last.
TEST_F(A5ButtonTest, WholeRunWithCorrectedConditionLine) {
    const std::string path = Record("AllBoot-Yes and KorvexMating");
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(path).Press(Answer::kNo);
    screen_.Type("7").Press(Answer::kOk).At(kStart).At(kStart + seconds(57));
    Press();

    // The six boxes are option, explanation, open, correction, R0 input and completion.
    ASSERT_EQ(screen_.boxes.size(), 6u);
    EXPECT_EQ(screen_.boxes[0].title, kOptionTitle);
    EXPECT_EQ(screen_.boxes[0].text, kOptionText);
    EXPECT_EQ(screen_.boxes[0].buttons, Buttons::kYesNoCancel);
    EXPECT_EQ(screen_.boxes[1].title, kSpecificR0Title);
    EXPECT_EQ(screen_.boxes[1].text, kExplanationText);
    EXPECT_EQ(screen_.boxes[1].buttons, Buttons::kYesNo);
    EXPECT_EQ(screen_.boxes[2].kind, "open");
    EXPECT_EQ(screen_.boxes[3].buttons, Buttons::kYesNoCancel);  // the correction
    EXPECT_EQ(screen_.boxes[4].kind, "input");
    EXPECT_EQ(screen_.boxes[4].title, kSpecificR0Title);
    EXPECT_EQ(screen_.boxes[4].text,
              "You can use this subroutine to find the multinomial coefficients (MNC) and the "
              "expected number (counts) Please enter the specific net reproductive rate (Ro).\n");
    // The R0 box offers 1.5, the R0 of sample 1 in the file written by Record.
    EXPECT_EQ(screen_.boxes[4].default_text, "1.5");
    EXPECT_EQ(screen_.boxes[5].title, kTaskCompletedTitle);
    EXPECT_EQ(screen_.boxes[5].buttons, Buttons::kOkCancel);
    // The file's samples have R0 1.5 and 2, and the message counts 0 life tables for R0 7.
    EXPECT_EQ(screen_.boxes[5].text,
              "Data file ready!\nTotal time = 57 sec.\n\n"
              "Total number of life tables with R0 =7 is 0.\n"
              "All life tables of this R0 have different individual compositions.\n");
    for (const auto& box : screen_.boxes) EXPECT_EQ(box.icon, Icon::kNone);

    // After the button events: the chosen path is shown, the options and quotation are hidden, and
    // the progress label shows the completion text in red on white.
    std::vector<std::string> events = kButtonEvents;
    events.insert(
        events.end(),
        {"path text=" + path, "options visible=0", "quotation visible=0", "progress visible=1",
         "progress text=Completed.\nTotal time = 57 sec.", "progress font=40", "progress repaint",
         "progress colour=255,0,0", "progress background=255,255,255"});
    EXPECT_EQ(screen_.events, events);
    // The typed R0 is kept in the state for later runs.
    EXPECT_EQ(state_.last_specific_r0, 7);
    EXPECT_EQ(state_.go_ahead, GoAhead::kYes);
    // Beside the data file, under its own name.
    EXPECT_TRUE(std::filesystem::exists(path.substr(0, path.size() - 4) + "_R0 7_2_A5.txt"));
    EXPECT_FALSE(screen_.ended);
    // No queued answer is left over, so the run showed no fewer dialogs than scripted.
    EXPECT_EQ(screen_.pending(), 0u);
}

// Yes in the option dialog, then No in the explanation. The run stops after two boxes, adds no
// events and sets go_ahead to kNo.
TEST_F(A5ButtonTest, NoInTheExplanationEndsTheRun) {
    screen_.Press(Answer::kYes).Press(Answer::kNo);
    Press();
    EXPECT_EQ(screen_.boxes.size(), 2u);
    EXPECT_EQ(screen_.events, kButtonEvents);
    EXPECT_EQ(state_.go_ahead, GoAhead::kNo);
}

// No in the option dialog shows nothing further and does not end the program.
TEST_F(A5ButtonTest, SpecificLambdaDoesNothing) {
    screen_.Press(Answer::kNo);
    Press();
    EXPECT_EQ(screen_.boxes.size(), 1u);
    EXPECT_EQ(screen_.events, kButtonEvents);
    EXPECT_FALSE(screen_.ended);
}

// Cancel in the open dialog with no file read before. The temp folder stays empty, so no result
// file is written.
TEST_F(A5ButtonTest, CancelledOpenDialogBeforeAnyFileEndsQuietly) {
    screen_.Press(Answer::kYes).Press(Answer::kYes).CancelOpen();
    Press();
    EXPECT_EQ(Titles().size(), 3u);  // no R0 is asked, nothing is computed or written
    EXPECT_EQ(screen_.events, kButtonEvents);
    EXPECT_FALSE(screen_.ended);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// The first press reads the file and completes with R0 2. The second press cancels the open dialog
// and still completes, using the file from the first press.
TEST_F(A5ButtonTest, CancelledOpenDialogReadsTheEarlierFileAgain) {
    const std::string path = Record();
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(path).Type("2").Press(Answer::kOk);
    Press();
    state_.first_sample_r0 = 99;  // proves the second run reads the file again
    // The empty typed answer is followed by OK in the R0 box.
    screen_.Press(Answer::kYes).Press(Answer::kYes).CancelOpen().Type("").Press(Answer::kOk);
    Press();
    EXPECT_EQ(screen_.boxes.back().title, kTaskCompletedTitle);
    // The R0 box sits just before the completion box. Its default is 1.5 again rather than the 99
    // put into the state, so the file is read from disk.
    EXPECT_EQ(screen_.boxes[screen_.boxes.size() - 2].default_text, "1.5");
    EXPECT_EQ(state_.last_specific_r0, 0);  // a cancelled R0 box reads as 0
}

// The condition "old" brings up the correction dialog. Cancel there shows no box after it, and
// screen_.ended stays 0.
TEST_F(A5ButtonTest, CancelInTheCorrectionDialogEndsTheProgramSilently) {
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(Record("old")).Press(Answer::kCancel);
    Press();
    EXPECT_EQ(screen_.boxes.size(), 4u);
    EXPECT_EQ(screen_.ended, 0);
}

// Each file has three quoted lines and then the "B", value, "n", value line, with CR LF line ends.
// The cases are a file that stops after that line, a sample size of 0, and a B of 2000003. OK
// dismisses the error box.
TEST_F(A5ButtonTest, ReadErrorsAreShownAndEndTheProgram) {
    // file content, a part of the message
    const std::pair<std::string, std::string> kCases[] = {
        {"\"t\"\r\n\"t\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n\"B\",5,\"n\",3\r\n",
         "ends before the label of sample 1"},
        {"\"t\"\r\n\"t\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n\"B\",5,\"n\",0\r\n",
         "bootstrap sample size (n) is 0"},
        {"\"t\"\r\n\"t\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n\"B\",2000003,\"n\",3\r\n",
         "(B) is 2000003"},
    };
    // A fresh screen per case keeps the error at box index 3. state_ is shared across the cases.
    for (const auto& [content, part] : kCases) {
        ScriptedScreen screen;
        const std::string path = dir_.Write("bad.txt", content);
        screen.Press(Answer::kYes).Press(Answer::kYes).Choose(path).Press(Answer::kOk);
        PressA5Button(state_, screen);
        // The four boxes are option, explanation, open and a critical box that names the path and
        // the fault.
        ASSERT_EQ(screen.boxes.size(), 4u);
        EXPECT_EQ(screen.boxes[3].icon, Icon::kCritical);
        EXPECT_NE(screen.boxes[3].text.find(path), std::string::npos);
        EXPECT_NE(screen.boxes[3].text.find(part), std::string::npos) << screen.boxes[3].text;
        EXPECT_EQ(screen.ended, 1);
    }
}

// "1E999" is beyond the range of a double. An OK-only box quoting the typed text follows, then the
// R0 box is shown again and accepts 2.
TEST_F(A5ButtonTest, AnR0BeyondTheRangeOfADoubleIsAskedAgain) {
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(Record());
    screen_.Type("1E999").Press(Answer::kOk).Type("2").Press(Answer::kOk);
    Press();
    // There is no correction box here because Record's default condition is accepted. So box 3 is
    // the first R0 input and box 5 is the second.
    ASSERT_EQ(screen_.boxes.size(), 7u);
    EXPECT_EQ(screen_.boxes[3].kind, "input");
    EXPECT_EQ(screen_.boxes[4].title, kSpecificR0Title);
    EXPECT_EQ(screen_.boxes[4].buttons, Buttons::kOk);
    EXPECT_NE(screen_.boxes[4].text.find("1E999"), std::string::npos);
    EXPECT_EQ(screen_.boxes[5].kind, "input");
    EXPECT_EQ(screen_.boxes[6].title, kTaskCompletedTitle);
    EXPECT_EQ(state_.last_specific_r0, 2);
}

// With 1000 samples, each of the two long steps reports once at the 1000th sample. The A5(1) text
// uses font 26 in red, the A5(2) text uses font 26 in blue, and the final text uses font 40 in
// red.
TEST_F(A5ButtonTest, ProgressEveryThousandSamplesInBothLongSteps) {
    const std::string path = dir_.Write(
        "long.txt", RecordFileText(std::vector<RecordSample>(1000, RecordSample{{1, 2}, "1", "1"}),
                                   "AllBoot-Yes and KorvexMating-Yes"));
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(path).Type("1").Press(Answer::kOk);
    screen_.At(kStart).At(kStart + seconds(57));
    Press();
    std::vector<std::string> expected = kButtonEvents;
    expected.insert(
        expected.end(),
        {"path text=" + path,
         "options visible=0",
         "quotation visible=0",
         "progress visible=1",
         "progress text=I am running A5(1).\n B= 1000.\nPlease wait!\nDon't touch me!\n\nCompleted "
         "1000",
         "progress font=26",
         "progress repaint",
         "progress colour=255,0,0",
         "progress background=255,255,255",
         "options visible=0",
         "quotation visible=0",
         "progress visible=1",
         "progress text=I am running A5(2).\nB =  1000.\nPlease wait!\nDon't touch me!\n\nI have "
         "Completed 1000.",
         "progress font=26",
         "progress repaint",
         "progress colour=0,0,255",
         "progress background=255,255,255",
         "options visible=0",
         "quotation visible=0",
         "progress visible=1",
         "progress text=Completed.\nTotal time = 57 sec.",
         "progress font=40",
         "progress repaint",
         "progress colour=255,0,0",
         "progress background=255,255,255"});
    EXPECT_EQ(screen_.events, expected);
}

TEST_F(A5ButtonTest, SharedCompositionsBeepOncePerComposition) {
    // Two compositions shared by two and three life tables: two beeps.
    const std::string path =
        dir_.Write("beeps.txt", RecordFileText({{{1, 2}, "1", "1"},
                                                {{2, 1}, "1", "1"},
                                                {{1, 1}, "1", "1"},
                                                {{1, 1}, "1", "1"},
                                                {{1, 1}, "1", "1"}},
                                               "AllBoot-Yes and KorvexMating-Yes"));
    // {1, 2} and {2, 1} hold the same individuals in another order, so they count as one
    // composition with two tables. The three {1, 1} samples form the second composition.
    screen_.Press(Answer::kYes).Press(Answer::kYes).Choose(path).Type("1").Press(Answer::kOk);
    Press();
    EXPECT_EQ(screen_.beeps, 2);
}

}  // namespace
}  // namespace korvex
