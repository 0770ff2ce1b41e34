// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/a5_button.h"

#include <new>

#include "a5/specific_r0_run.h"
#include "common/errors.h"
#include "platform/screen.h"
#include "specsample/specific_sample_run.h"

namespace korvex {
namespace {

// The missing "i" of "coefficents" and the blank before a line end are kept
// as users know them.
constexpr const char* kOptionText =
    "You can run A5 using following options.\n\n"
    "Yes: Read file no. 11 and find all bootstrap life tables giving specific Ro. Then the "
    "multinomial coefficents and expected counts these life tables are calculated. \n\n"
    "No: Read file no. 11 and find bootstrap life tables giving specific finite rate (lambda). "
    "Then the multinomial coefficients and expected counts of these life tables are calculated. "
    "This is not ready yet.\n\n"
    "Cancel: Calculate the multinomial coefficient of a specific bootstrap life table.\n";

constexpr const char* kErrorTitle = "Korvex A5 cannot go on";

void ShowErrorAndEnd(Screen& screen, const char* message) {
    screen.MessageBox(message, Buttons::kOk, kErrorTitle, Icon::kCritical);
    screen.EndProgram(1);
}

// The specific-lambda run is offered but not ready: it returns at once.
void RunSpecificLambdaAnalysis() {}

}  // namespace

void PressA5Button(Session& session, Screen& screen, const RecordLimits& limits) {
    try {
        screen.SetVisible(Control::kStartUpPicture, false);
        screen.SetVisible(Control::kQuotationLabel, true);
        screen.SetVisible(Control::kOptionList, true);
        switch (screen.MessageBox(kOptionText, Buttons::kYesNoCancel, kOptionTitle)) {
            case Answer::kYes:
                RunSpecificR0Analysis(session, screen, limits);
                break;
            case Answer::kNo:
                RunSpecificLambdaAnalysis();
                break;
            default:
                RunSpecificSampleAnalysis(session, screen, limits);
                break;
        }
    } catch (const ProgramEndRequest& end) {
        screen.EndProgram(end.exit_code());
    } catch (const KorvexError& error) {
        ShowErrorAndEnd(screen, error.what());
    } catch (const std::bad_alloc&) {
        ShowErrorAndEnd(screen, "There is not enough memory for this bootstrap record file.");
    }
}

}  // namespace korvex
