// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors.h"
#include "runs/a5_button.h"
#include "runs/desktop_runs.h"
#include "runs/dialog_texts.h"
#include "support/record_files.h"
#include "support/scripted_screen.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::DataFile;
using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::ScriptedScreen;
using testing::ShownBox;
using testing::TempDir;

// The text of the number box that opens the run and follows each Yes on a result box. Its default
// answer is "0".
constexpr const char* kSamplePrompt =
    "You can use this subroutine to find the multinomial coefficients (MNC) and the expected "
    "number (counts).\n"
    "Please enter the specific bootstrap sample number.\n"
    "Enter 0 to quit this subroutine.\n";

// 52 "=" and CR LF.
constexpr const char* kRule = "====================================================\r\n";

// The path keeps 32 characters after "cohortA", so the report's base is the
// folder and "cohortA" whatever the folder's length.
constexpr const char* kDataName = "cohortA_Bootstrap samples (file 11).txt";
// Each run writes its report into the temp folder under this name. The tests read the whole report
// and compare it.
constexpr const char* kReportName = "cohortA_00_SpecBootLT 0_6.txt";

// The coefficient appears exactly as the run formats it, for example "60" or
// "6.12344583768861E+103".
std::string ResultText(const std::string& mnc) {
    return "Congratulation!\n\nMultinomial coefficient =" + mnc +
           "\n\nClick \"Yes\" to calculate MNC for next bootstrap life table.\n"
           "Click \"No\" to end.";
}

// The three Expect helpers check every shown field of one box kind, so a test can check a whole
// box in one call.
void ExpectNumberBox(const ShownBox& box) {
    EXPECT_EQ(box.kind, "input");
    EXPECT_EQ(box.title, kSpecificSampleTitle);
    EXPECT_EQ(box.text, kSamplePrompt);
    EXPECT_EQ(box.default_text, "0");
}

void ExpectResultBox(const ShownBox& box, const std::string& mnc) {
    EXPECT_EQ(box.kind, "message");
    EXPECT_EQ(box.title, kSampleResultTitle);
    EXPECT_EQ(box.text, ResultText(mnc));
    EXPECT_EQ(box.buttons, Buttons::kYesNo);
    EXPECT_EQ(box.icon, Icon::kNone);
}

void ExpectNotFoundBox(const ShownBox& box, const std::string& text) {
    EXPECT_EQ(box.kind, "message");
    EXPECT_EQ(box.title, kSpecificSampleTitle);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kNone);
}

// The block written for sample 3 of specsample_ten.txt: four lines, each ending in a blank and CR
// LF, then a " \r\n" separator line.
const std::string kSample3Lines =
    "The specific bootstrap number is  3 \r\n"
    "The multinomial coefficient is  60 \r\n"
    "The finite rate of increase of this bootstrap sample is  1.1 \r\n"
    "The net reproductive rate of this bootstrap sample is  1.5 \r\n"
    " \r\n";
// The block for sample 7, with coefficient 20, lambda 1.0625 and R0 2.125.
const std::string kSample7Lines =
    "The specific bootstrap number is  7 \r\n"
    "The multinomial coefficient is  20 \r\n"
    "The finite rate of increase of this bootstrap sample is  1.0625 \r\n"
    "The net reproductive rate of this bootstrap sample is  2.125 \r\n"
    " \r\n";

// Fixture for runs started directly through RunSpecificSample. session keeps its DesktopState
// across runs within one test.
class SpecificSampleRun : public ::testing::Test {
  protected:
    // Copies a fixture file into the temp folder under kDataName, which fixes the report's name.
    std::string Data(const char* fixture = "specsample_ten.txt") const {
        return dir.Write(kDataName, ReadFile(DataFile(fixture)));
    }
    std::filesystem::path Report() const { return dir.path() / kReportName; }
    // Counts the folder's entries, so a test can show that no report was created beside the data
    // file.
    std::size_t FilesInDir() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()));
    }

    TempDir dir;
    DesktopState session;
    ScriptedScreen screen;
};

// The file is chosen once. Sample 7 is then read further on in the same open file, and typing 0
// ends the run.
TEST_F(SpecificSampleRun, SamplesThreeThenSevenThenZero) {
    const std::string path = Data();
    screen.Type("3").Choose(path).Press(Answer::kYes).Type("7").Press(Answer::kYes).Type("0");
    RunSpecificSample(session, screen, {});

    ASSERT_EQ(screen.boxes.size(), 6u);
    ExpectNumberBox(screen.boxes[0]);
    EXPECT_EQ(screen.boxes[1].kind, "open");
    EXPECT_EQ(screen.boxes[1].title, kOpenRecordFileTitle);
    ExpectResultBox(screen.boxes[2], "60");
    ExpectNumberBox(screen.boxes[3]);
    ExpectResultBox(screen.boxes[4], "20");
    ExpectNumberBox(screen.boxes[5]);
    EXPECT_EQ(screen.events, std::vector<std::string>{"path text=" + path});
    EXPECT_EQ(screen.pending(), 0u);

    // The report opens with a rule, holds one block per sample found, and gets its closing rule
    // only when 0 ends the run.
    EXPECT_EQ(ReadFile(Report()), kRule + kSample3Lines + kSample7Lines + kRule);
    EXPECT_EQ(session.go_ahead, GoAhead::kYes);
    // The R0 box of a later A5 run offers the R0 of sample 1 of this file.
    EXPECT_NE(session.first_sample_r0, 0);
}

// No on the first result box ends the run, so the report has no closing rule.
TEST_F(SpecificSampleRun, NoEndsWithoutClosingRule) {
    screen.Type("3").Choose(Data()).Press(Answer::kNo);
    RunSpecificSample(session, screen, {});
    EXPECT_EQ(screen.boxes.size(), 3u);
    EXPECT_EQ(ReadFile(Report()), kRule + kSample3Lines);
}

// Each run rewrites the report from the start. The third run asks for sample 9, which lies past
// the break, so the run throws ReadError and the report keeps only its opening rule.
TEST_F(SpecificSampleRun, StopsReadingWhenTheUserStops) {
    // The file breaks after sample 4 (an individual beyond 16 bits, then it
    // ends without a trailer): a run that stops before it never sees it.
    const std::string path = Data("specsample_broken_tail.txt");
    screen.Type("3").Choose(path).Press(Answer::kNo);
    RunSpecificSample(session, screen, {});
    EXPECT_EQ(ReadFile(Report()), kRule + kSample3Lines);

    screen.Type("3").Choose(path).Press(Answer::kYes).Type("0");
    RunSpecificSample(session, screen, {});
    EXPECT_EQ(ReadFile(Report()), kRule + kSample3Lines + kRule);

    screen.Type("9").Choose(path);
    EXPECT_THROW(RunSpecificSample(session, screen, {}), ReadError);
    EXPECT_EQ(ReadFile(Report()), kRule);  // closed on the way out
}

// Every one of these answers reads as zero, including 0.5 and -0.4, which round to 0. Each ends
// the run at the first box with go_ahead set to kNo, no open dialog and no report.
TEST_F(SpecificSampleRun, ZeroAtTheFirstBoxEndsBeforeTheDialog) {
    const std::string path = Data();
    for (const char* answer : {"0", "", "no", "0.5", "-0.4"}) {
        SCOPED_TRACE(answer);
        DesktopState fresh;
        fresh.go_ahead = GoAhead::kYes;
        ScriptedScreen quiet;
        quiet.Type(answer);
        RunSpecificSample(fresh, quiet, {});
        ASSERT_EQ(quiet.boxes.size(), 1u);
        ExpectNumberBox(quiet.boxes[0]);
        EXPECT_EQ(fresh.go_ahead, GoAhead::kNo);
        EXPECT_TRUE(quiet.events.empty());
        EXPECT_EQ(FilesInDir(), 1u);  // the data file only
    }
}

// Cancel in the open dialog reads nothing and shows no path.
TEST_F(SpecificSampleRun, NoFileChosenEndsBeforeReading) {
    screen.Type("3").CancelOpen();
    RunSpecificSample(session, screen, {});
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(session.go_ahead, GoAhead::kYes);
    EXPECT_TRUE(screen.events.empty());
}

// Numbers the file does not reach: the run reads to the end, the report keeps
// what was written, and a box says which number was not found.
TEST_F(SpecificSampleRun, NumberTheFileDoesNotReach) {
    // The tail of every not-found message, for a file that holds samples 1 to 10.
    const std::string holds =
        " was not found.\nThe file holds the bootstrap samples 1 to 10.\n"
        "Samples can be named only in increasing order.";
    // answers typed, number named in the box, report, the go-ahead before and after
    struct MissCase {
        // The typed numbers. Each one after the first follows a Yes on a result box.
        std::vector<const char*> answers;
        // The number as the message names it. Saturated values keep the typed text.
        const char* named;
        std::string report;
        GoAhead before;
        GoAhead after;
    };
    constexpr GoAhead kYes = GoAhead::kYes;
    constexpr GoAhead kNo = GoAhead::kNo;
    constexpr GoAhead kNotAsked = GoAhead::kNotAsked;
    // Here 11 lies past the last sample. A typed -2 leaves go_ahead as it was, and so does -1e400,
    // which falls below every int32. 5000000000 and 1e400 are too large to name a sample. Numbers
    // at or below one already found, as 4 or 7 after 7, are missed because the file is read only
    // forward.
    const MissCase cases[] = {
        {{"11"}, "11", kRule, kNo, kYes},
        {{"-2"}, "-2", kRule, kNo, kNo},  // a negative number neither goes ahead nor declines
        {{"-2"}, "-2", kRule, kYes, kYes},
        {{"5000000000"}, "5000000000", kRule, kNotAsked, kYes},
        {{"1e400"}, "1e400", kRule, kNotAsked, kYes},
        {{"-1e400"}, "-1e400", kRule, kNotAsked, kNotAsked},
        {{"7", "4"}, "4", kRule + kSample7Lines, kNotAsked, kYes},
        {{"7", "7"}, "7", kRule + kSample7Lines, kNotAsked, kYes},
    };
    const std::string path = Data();
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.answers.back());
        DesktopState fresh;
        fresh.go_ahead = c.before;
        ScriptedScreen shown;
        // Every case chooses the file, so pending() == 0 shows that even the negative numbers
        // reach the open dialog.
        shown.Type(c.answers[0]).Choose(path);
        for (std::size_t i = 1; i < c.answers.size(); ++i) {
            shown.Press(Answer::kYes).Type(c.answers[i]);
        }
        // OK closes the not-found box that ends each case.
        shown.Press(Answer::kOk);
        RunSpecificSample(fresh, shown, {});
        ExpectNotFoundBox(shown.boxes.back(), std::string("Bootstrap sample ") + c.named + holds);
        EXPECT_EQ(shown.pending(), 0u);
        EXPECT_EQ(ReadFile(Report()), c.report);
        EXPECT_EQ(fresh.go_ahead, c.after);
        EXPECT_EQ(shown.events.empty(), c.after != kYes);
    }
}

TEST_F(SpecificSampleRun, NotFoundInAFileWithoutSamples) {
    const std::string path =
        dir.Write(kDataName, RecordFileText({}, "AllBoot-Yes and KorvexMating-No", 4));
    screen.Type("1").Choose(path).Press(Answer::kOk);
    RunSpecificSample(session, screen, {});
    ExpectNotFoundBox(screen.boxes.back(),
                      "Bootstrap sample 1 was not found.\nThe file holds no bootstrap samples.\n"
                      "Samples can be named only in increasing order.");
    EXPECT_EQ(ReadFile(Report()), kRule);
}

// With one individual the coefficient is 1!/1! = 1. With 72 distinct individuals it is 72! divided
// by 1 seventy-two times, which is shown in E notation.
TEST_F(SpecificSampleRun, OneAndSeventyTwoIndividuals) {
    std::vector<int> distinct;
    for (int i = 72; i >= 1; --i) distinct.push_back(i);
    // individuals, coefficient as shown
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{1}, "1"},
        {distinct, "6.12344583768861E+103"},
    };
    for (const auto& [individuals, mnc] : cases) {
        SCOPED_TRACE(mnc);
        // Asking for sample 2 makes the run pass over sample 1. Its R0 2 and lambda 1.25 appear in
        // the report.
        const std::vector<RecordSample> samples = {{individuals, "0.5", "0.75"},
                                                   {individuals, "2", "1.25"}};
        ScriptedScreen shown;
        DesktopState fresh;
        // Each case rewrites the data file, and No ends the run before any closing rule.
        shown.Type("2").Choose(dir.Write(kDataName, RecordFileText(samples))).Press(Answer::kNo);
        RunSpecificSample(fresh, shown, {});
        ExpectResultBox(shown.boxes.back(), mnc);
        EXPECT_EQ(ReadFile(Report()),
                  std::string(kRule) + "The specific bootstrap number is  2 \r\n" +
                      "The multinomial coefficient is  " + mnc + " \r\n" +
                      "The finite rate of increase of this bootstrap sample is  1.25 \r\n" +
                      "The net reproductive rate of this bootstrap sample is  2 \r\n" + " \r\n");
    }
}

// A lowercase condition line is not accepted. Cancel in the correction dialog throws
// ProgramEndRequest before the report file exists.
TEST_F(SpecificSampleRun, ConditionCheckComesBeforeTheReport) {
    const std::string path = dir.Write(
        kDataName, RecordFileText({{{1, 2}, "1", "1"}}, "allboot-yes and korvexmating-yes"));
    screen.Type("1").Choose(path).Press(Answer::kCancel);
    EXPECT_THROW(RunSpecificSample(session, screen, {}), ProgramEndRequest);
    EXPECT_EQ(screen.boxes.back().title, kCorrectionTitle);
    EXPECT_FALSE(std::filesystem::exists(Report()));

    ScriptedScreen corrected;
    // The first No continues past the correction dialog. The second No answers the result box,
    // whose coefficient 2!/(1!·1!) is 2.
    corrected.Type("1").Choose(path).Press(Answer::kNo).Press(Answer::kNo);
    RunSpecificSample(session, corrected, {});
    ExpectResultBox(corrected.boxes.back(), "2");
}

// The whole run from the A5 button: Cancel in the option dialog, then an
// individual the sample cannot hold, which ends the program.
TEST_F(SpecificSampleRun, IndividualOutsideTheSampleEndsTheProgram) {
    // Sample 1 is valid. Sample 2 holds individual 4 in a sample of 3.
    const std::vector<RecordSample> samples = {{{1, 2, 3}, "1", "1"}, {{1, 3, 4}, "2", "1.5"}};
    const std::string path = dir.Write(kDataName, RecordFileText(samples));
    // Cancel in the option dialog leads into the specific sample run. Its number box, open dialog
    // and the critical error box follow as boxes 1 to 3.
    screen.Press(Answer::kCancel).Type("2").Choose(path).Press(Answer::kOk);
    PressA5Button(session, screen);
    ASSERT_EQ(screen.boxes.size(), 4u);
    EXPECT_EQ(screen.boxes[3].text,
              "Bootstrap sample 2 of \"" + path +
                  "\" holds the individual number 4 at position 3. A bootstrap sample of 3 "
                  "individuals can only hold individuals 1 to 3.");
    EXPECT_EQ(screen.boxes[3].icon, Icon::kCritical);
    EXPECT_EQ(screen.ended, 1);
    EXPECT_EQ(ReadFile(Report()), kRule);
}

}  // namespace
}  // namespace korvex
