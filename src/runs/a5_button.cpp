// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/a5_button.h"

#include "korvex/failure.h"
#include "runs/desktop_runs.h"
#include "runs/dialog_texts.h"
#include "runs/screen.h"

namespace korvex {
namespace {

// The specific-lambda run is offered but not ready: it returns at once.
void RunSpecificLambda() {}

}  // namespace

void PressA5Button(DesktopState& state, Screen& screen, const RecordLimits& limits) {
    try {
        // The start-up picture gives way to the quotation and the option list before the option
        // box asks its question.
        screen.SetVisible(Control::kStartUpPicture, false);
        screen.SetVisible(Control::kQuotationLabel, true);
        screen.SetVisible(Control::kOptionList, true);
        // Yes and No pick the R0 and lambda runs; any other answer, Cancel or a closed box, starts
        // the specific-sample run.
        switch (screen.MessageBox(kOptionText, Buttons::kYesNoCancel, kOptionTitle)) {
            case Answer::kYes:
                RunSpecificR0(state, screen, limits);
                break;
            case Answer::kNo:
                RunSpecificLambda();
                break;
            default:
                RunSpecificSample(state, screen, limits);
                break;
        }
    } catch (const ProgramEndRequest& end) {
        // A requested end shows no message and exits with the request's own code.
        screen.EndProgram(end.exit_code());
    } catch (...) {
        // Any other exception shows CurrentFailure's message with the critical icon, then the
        // program ends with code 1.
        screen.MessageBox(CurrentFailure().message, Buttons::kOk, kErrorTitle, Icon::kCritical);
        screen.EndProgram(1);
    }
}

}  // namespace korvex
