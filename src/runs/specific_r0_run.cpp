// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "korvex/specific_rate.h"
#include "korvex/texts.h"
#include "runs/desktop_runs.h"
#include "runs/dialog_texts.h"
#include "runs/progress_label.h"

namespace korvex {
namespace {

// Asks for the specific R0 until the answer is a number a double can hold.
// The box is lenient, as users know it: it reads the leading number of
// what was typed.
double AskSpecificR0(double default_r0, Screen& screen) {
    const std::string default_text = StandardNumberText(default_r0);
    for (;;) {
        const std::string answer = screen.InputBox(kR0Prompt, kSpecificR0Title, default_text);
        const TypedNumber typed = ReadTypedNumber(answer);
        if (!typed.out_of_range) return typed.value;
        screen.MessageBox("\"" + answer +
                              "\" is beyond the range of numbers this program can hold.\n"
                              "Please enter the specific net reproductive rate again.",
                          Buttons::kOk, kSpecificR0Title);
    }
}

void ShowCompleted(Screen& screen, std::int64_t run_seconds) {
    constexpr double kCompletedPoints = 40;
    ShowOnProgressLabel(screen, "Completed.\n" + DisplayTimeText(run_seconds), kCompletedPoints,
                        kRed);
}

}  // namespace

void RunSpecificR0(DesktopState& state, Screen& screen, const RecordLimits& limits) {
    if (screen.MessageBox(kExplanationText, Buttons::kYesNo, kSpecificR0Title) != Answer::kYes) {
        state.go_ahead = GoAhead::kNo;
        return;
    }
    state.go_ahead = GoAhead::kYes;
    // Without a chosen file there is nothing to analyse: end as quietly as No.
    const std::string path = ChooseRecordFile(screen, /*show_path=*/true);
    if (path.empty()) return;
    LabelProgress progress(screen);
    const RecordSet records = ReadRecordFile(path, AskReadOptions(path, screen, limits), progress);
    if (records.sample_count() >= 1) state.first_sample_r0 = records.r0(1);

    const Clock::time_point start = screen.Now();
    state.last_specific_r0 = AskSpecificR0(state.first_sample_r0, screen);
    SharedSums sums;
    const SpecificRate specific{.rate = Rate::kR0, .value = state.last_specific_r0};
    const SpecificRateResult result = AnalyseSpecificRate(records, specific, sums, progress);
    // The second life table of a composition beeps, once per composition.
    for (std::int32_t beep = 0; beep < result.grouping.shared_compositions(); ++beep) {
        screen.Beep();
    }
    const std::int64_t run_seconds = WholeSecondsBetween(start, screen.Now());
    WriteA5Reports(records, result, SpecificRateReportBase(path, specific), run_seconds);
    ShowCompleted(screen, run_seconds);
    screen.MessageBox(SpecificRateFinalMessage(result, run_seconds), Buttons::kOkCancel,
                      kTaskCompletedTitle);
}

}  // namespace korvex
