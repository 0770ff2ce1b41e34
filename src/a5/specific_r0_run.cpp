// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/specific_r0_run.h"

#include <new>
#include <system_error>
#include <thread>

#include "a5/a5_reports.h"
#include "a5/all_compositions.h"
#include "a5/grouping.h"
#include "a5/selection.h"
#include "bootstrap/record_file_loading.h"
#include "common/base_name.h"
#include "common/number_text.h"
#include "common/time_text.h"
#include "common/typed_number.h"
#include "platform/progress_label.h"
#include "platform/screen.h"

namespace korvex {
namespace {

// The spelling, "Ro" for R0 and the double blanks are kept as users know them.
constexpr const char* kExplanationText =
    "You can use this subroutine to find the multinomial coefficients (MNC) and the expected "
    "number (counts) of a specific net reproductive rate. For example, you can find the expected "
    "counts of 0.025 or 0.975 percentile of R0.  You can find the 0.025 and 0.975 percentiles in "
    "the file  \"_J1c_Boot_0.025 and 0.975 percentile-R0.txt\". \n\n"
    "Attention! There is an A5 version of KORVEX which is specifically designed for larger "
    "bootstrap resampling. \n"
    "If you used smaller B, you can use A4 button in general versions to get more detailed "
    "results.\n\n"
    "Yes: Continue to use A5.\n"
    "No: Don't run A5\n\n";

constexpr const char* kR0Prompt =
    "You can use this subroutine to find the multinomial coefficients (MNC) and the expected "
    "number (counts) Please enter the specific net reproductive rate (Ro).\n";

// Asks for the specific R0 until the answer is a number a double can hold.
// The box offers the R0 of sample 1.
double AskSpecificR0(const RecordSet& records, Screen& screen) {
    // The box offers sample 1's R0, written the way StandardNumberText writes numbers.
    const std::string default_text = StandardNumberText(records.r0(1));
    for (;;) {
        const std::string answer = screen.InputBox(kR0Prompt, kSpecificR0Title, default_text);
        const TypedNumber typed = ReadTypedNumber(answer);
        // Only an out-of-range answer repeats the question. Any other answer returns whatever
        // value ReadTypedNumber gave for it.
        if (!typed.out_of_range) return typed.value;
        screen.MessageBox("\"" + answer +
                              "\" is beyond the range of numbers this program can hold.\n"
                              "Please enter the specific net reproductive rate again.",
                          Buttons::kOk, kSpecificR0Title);
    }
}

// Same wording as the message for SpecificR0Result. Equal counts say every life table differs, a
// surplus of 1 has its own sentence, and any other surplus is given as a number.
std::string FinalMessage(const A5Results& results, const std::string& display_time) {
    const std::int64_t selected = results.selection.size();
    // The group count is made signed so that selected - distinct stays signed.
    const auto distinct = static_cast<std::int64_t>(results.grouping.groups.size());
    std::string message = "Data file ready!\n" + display_time + "\n";
    message += "\nTotal number of life tables with R0 =" + StandardNumberText(results.specific_r0) +
               " is " + std::to_string(selected) + ".\n";
    if (selected == distinct) {
        message += "All life tables of this R0 have different individual compositions.\n";
        return message;
    }
    message +=
        "Total number of different life tables with this R0 is " + std::to_string(distinct) + ".\n";
    const std::int64_t surplus = selected - distinct;
    if (surplus == 1) {
        message += "There are two life tables with the same individual composition.\n";
    } else {
        message += "There are " + std::to_string(surplus) +
                   " life tables with same composition of individuals.\n";
    }
    return message;
}

void ShowCompleted(Screen& screen, const std::string& display_time) {
    constexpr double kCompletedPoints = 40;
    ShowOnProgressLabel(screen, "Completed.\n" + display_time, kCompletedPoints, kRed);
}

}  // namespace

// Any answer other than Yes, including a closed box, is taken as No and recorded in the session.
bool ExplainAndReadRecordFile(Session& session, Screen& screen, const RecordLimits& limits) {
    if (screen.MessageBox(kExplanationText, Buttons::kYesNo, kSpecificR0Title) != Answer::kYes) {
        session.go_ahead = GoAhead::kNo;
        return false;
    }
    // go_ahead stays Yes even when no file is then chosen and the call returns false.
    session.go_ahead = GoAhead::kYes;
    // Without a chosen file there is nothing to analyse: end as quietly as No.
    return ChooseAndReadRecordFile(session.record_set, screen, /*show_path=*/true, limits);
}

std::string SpecificR0ReportBase(const std::string& data_file_path, double specific_r0) {
    return OutputBaseNameFor(data_file_path, kA5NameCut) + R0Tag(specific_r0);
}

SpecificR0Analysis AnalyseSpecificR0(const RecordSet& records, double specific_r0,
                                     Clock::time_point start, SharedSums& sums, Screen& screen) {
    SpecificR0Analysis analysis;
    // The report base is fixed first because SelectLifeTables writes its listings under it, and
    // the reports and report_paths all build on it.
    analysis.report_base = SpecificR0ReportBase(records.path(), specific_r0);
    A5Results& results = analysis.results;
    results.specific_r0 = specific_r0;

    // The lambdas are counted on a second thread, beside the selection and
    // the compositions; only this thread touches the screen.
    std::int32_t different_lambdas = -1;  // not counted (yet)
    // std::jthread joins in its destructor. It is declared after different_lambdas, so if a pass
    // below throws, the thread is joined before that variable is destroyed.
    std::jthread lambda_counter;
    // The counting thread is started only while the count is missing and more than one hardware
    // thread is reported; a reported 0 keeps the count on this thread.
    if (!sums.different_lambda_count && std::thread::hardware_concurrency() > 1) {
        try {
            lambda_counter = std::jthread([&] {
                try {
                    // On bad_alloc different_lambdas stays -1, so the count is done again after
                    // the join.
                    different_lambdas = CountDifferentLambdas(records);
                } catch (const std::bad_alloc&) {
                    // Counted again below, where the failure can be told.
                }
            });
        } catch (const std::system_error&) {
            // No thread: counted below.
        }
    }
    // Selection runs while the lambdas are counted, and only this thread is handed the screen.
    results.selection = SelectLifeTables(records, specific_r0, analysis.report_base, screen);
    // Kept in sums, so a second analysis with the same SharedSums skips this pass.
    if (!sums.all_coefficient_sum) {
        sums.all_coefficient_sum = SumOfDistinctCoefficients(records, screen);
    }
    results.all_coefficient_sum = *sums.all_coefficient_sum;
    if (!sums.different_lambda_count) {
        // The join makes the counting thread's write to different_lambdas visible before it is
        // read.
        if (lambda_counter.joinable()) lambda_counter.join();
        // -1 means no thread ran or it ran out of memory. A failure in this count is thrown to the
        // caller.
        if (different_lambdas < 0) different_lambdas = CountDifferentLambdas(records);
        sums.different_lambda_count = different_lambdas;
    }
    results.different_lambda_count = *sums.different_lambda_count;
    results.grouping = GroupByComposition(records, results.selection.samples, screen);
    // The reports come after grouping, with every result field they are given already set.
    A5Reports reports = WriteA5Reports(records, results, analysis.report_base);

    // start is taken in RunSpecificR0Analysis before the R0 is asked for, so the time spent in the
    // input box counts in elapsed.
    const std::int64_t elapsed = WholeSecondsBetween(start, screen.Now());
    // The run time ends the summary. The summary and coefficient reports are then closed before
    // the completion message waits on the user.
    reports.summary.Write("\n" + ReportTimeText(elapsed) + "\r\n");
    reports.summary.Close();
    reports.coefficients.Close();
    // The listings' endings are SelectLifeTables' own.
    analysis.report_paths = {analysis.report_base + "_1_A5.txt", analysis.report_base + "_6_A5.txt",
                             reports.summary.path(), reports.coefficients.path()};

    const std::string display_time = DisplayTimeText(elapsed);
    ShowCompleted(screen, display_time);
    // OK and Cancel end the same way: the box's answer is not used.
    screen.MessageBox(FinalMessage(results, display_time), Buttons::kOkCancel, kTaskCompletedTitle);
    return analysis;
}

// Ends quietly when there is nothing to analyse. A fresh SharedSums means this single analysis
// computes C and the lambda count itself, and the returned analysis is not kept.
void RunSpecificR0Analysis(Session& session, Screen& screen, const RecordLimits& limits) {
    if (!ExplainAndReadRecordFile(session, screen, limits)) return;
    // The clock starts after the file has been read and before the R0 prompt.
    const Clock::time_point start = screen.Now();
    session.specific_r0 = AskSpecificR0(session.record_set, screen);
    SharedSums sums;
    AnalyseSpecificR0(session.record_set, session.specific_r0, start, sums, screen);
}

}  // namespace korvex
