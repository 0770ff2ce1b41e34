// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvex/specific_sample.h"
#include "runs/desktop_runs.h"
#include "runs/dialog_texts.h"
#include "runs/progress_label.h"

namespace korvex {
namespace {

// An answer without a leading number reads as 0, and the box's default text is "0", so pressing OK
// without typing also gives 0, which the callers take as declining.
SampleNumber AskSampleNumber(Screen& screen) {
    return ReadSampleNumber(screen.InputBox(kSampleNumberPrompt, kSpecificSampleTitle, "0"));
}

}  // namespace

void RunSpecificSample(DesktopState& state, Screen& screen, const RecordLimits& limits) {
    const SampleNumber first = AskSampleNumber(screen);
    // Zero declines before any file is chosen, so no report is opened and nothing is read.
    if (first.IsZero()) {
        state.go_ahead = GoAhead::kNo;
        return;
    }
    // A negative number neither goes ahead nor declines: the last answer stands.
    if (first.positive) state.go_ahead = GoAhead::kYes;

    // The second argument (show_path in the R0 run) is true only while go_ahead is kYes, which
    // after a negative first number is whatever an earlier run left.
    const std::string path = ChooseRecordFile(screen, state.go_ahead == GoAhead::kYes);
    if (path.empty()) return;
    const SpecificSampleRequest request{.path = path,
                                        .read = AskReadOptions(path, screen, limits),
                                        .first = first,
                                        .last_specific_r0 = state.last_specific_r0};
    // After each sample: its box, and on Yes the number of the next one.
    const NextSample next = [&](const SampleResult& found) -> std::optional<SampleNumber> {
        // No in the result box stops the scan (nullopt); Yes asks for the next number, and a 0
        // typed there also ends it, with the report's closing rule.
        if (screen.MessageBox(SampleResultText(found), Buttons::kYesNo, kSampleResultTitle) !=
            Answer::kYes) {
            return std::nullopt;
        }
        return AskSampleNumber(screen);
    };
    LabelProgress progress(screen);
    const SpecificSampleResult result = FindSpecificSamples(request, next, progress);
    // Set only if the scan reached sample 1; the R0 run offers this value as its default.
    if (result.first_sample_r0) state.first_sample_r0 = *result.first_sample_r0;
    // missing is set only when the file was read to its end, which covers both a number beyond the
    // last sample and one named out of order.
    if (result.missing) {
        screen.MessageBox(SampleNotFoundText(*result.missing, result.sample_count), Buttons::kOk,
                          kSpecificSampleTitle);
    }
}

}  // namespace korvex
