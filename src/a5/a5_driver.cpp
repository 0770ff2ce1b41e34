/*
 * Runs the A5 button. An option dialog picks the specific-R0 run, the specific-lambda run or the
 * specific-sample calculation, and the catch blocks around that choice turn a requested end, an
 * analysis error or a lack of memory into ending the program. The specific-R0 run asks for
 * confirmation, reads the bootstrap data and asks for R0, then calls the four steps in order on
 * lt, each using what the previous one left there. The last step hands back two open report files,
 * so the run time measured afterwards can be appended before they are closed and the completed
 * screen and final counts are shown.
 */
#include "a5/a5_driver.h"

#include <chrono>
#include <new>

#include "a5/a5_steps.h"
#include "bootstrap/read_same_bootstrap_data.h"
#include "common/base_name.h"
#include "common/errors.h"
#include "common/number_text.h"
#include "common/time_text.h"
#include "common/typed_number.h"
#include "platform/screen.h"
#include "specsample/spec_sample.h"

namespace korvex {
namespace {

// The Yes, No and Cancel buttons of this dialog map to the three branches of the switch in
// cmdCalMNCforSpecR0_Click.
constexpr const char* kOptionText =
    "You can run A5 using following options.\n\n"
    "Yes: Read file no. 11 and find all bootstrap life tables giving specific Ro. Then the "
    "multinomial coefficents and expected counts these life tables are calculated. \n\n"
    "No: Read file no. 11 and find bootstrap life tables giving specific finite rate (lambda). "
    "Then the multinomial coefficients and expected counts of these life tables are calculated. "
    "This is not ready yet.\n\n"
    "Cancel: Calculate the multinomial coefficient of a specific bootstrap life table.\n";

// Any answer but Yes to this text records "No" in lt.RunConfirmed and ends the run before any file
// is read.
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

constexpr const char* kErrorTitle = "Korvex A5 cannot go on";

// Asks for the specific R0 until the answer is a number a double can hold.
double AskSpecificR0(const lifetabl& lt, Screen& screen) {
    // The default answer is the text of bootstrap sample 1's R0, so accepting the box unchanged
    // analyses that value.
    const std::string default_text = StandardNumberText(lt.BootR0(1));
    for (;;) {
        const std::string answer = screen.InputBox(kR0Prompt, kSpecRoTitle, default_text);
        const TypedNumber typed = ReadTypedNumber(answer);
        // Only an answer flagged out_of_range is asked again; any other answer returns whatever
        // value ReadTypedNumber gives it.
        if (!typed.out_of_range) return typed.value;
        screen.MessageBox("\"" + answer +
                              "\" is beyond the range of numbers this program can hold.\n"
                              "Please enter the specific net reproductive rate again.",
                          Buttons::kOk, kSpecRoTitle);
    }
}

// Counts the whole-second boundaries crossed rather than truncating the difference: a start at
// 10.9 s and an end at 11.1 s give 11 - 10 = 1 second, although 0.2 s passed. abs keeps the result
// non-negative if end reads earlier than start.
std::int64_t WholeSecondsBetween(Clock::time_point start, Clock::time_point end) {
    using std::chrono::floor;
    using std::chrono::seconds;
    const auto difference = floor<seconds>(end) - floor<seconds>(start);
    return std::abs(difference.count());
}

std::string FinalMessage(const lifetabl& lt, const std::string& display_time) {
    const double selected = lt.SelectedCount;
    const double distinct = lt.DistinctCount;
    std::string message = "Data file ready!\n" + display_time + "\n";
    message += "\nTotal number of life tables with R0 =" + StandardNumberText(lt.SpecificR0) +
               " is " + StandardNumberText(selected) + ".\n";
    // When every selected life table has its own composition, the distinct count and the
    // repetition line are left out.
    if (selected == distinct) {
        message += "All life tables of this R0 have different individual compositions.\n";
        return message;
    }
    message += "Total number of different life tables with this R0 is " +
               StandardNumberText(distinct) + ".\n";
    // The surplus counts the selected tables beyond the first of each composition: for example, 5
    // selected in 3 distinct gives 2 and the plural wording, while a surplus of 1 gets its own
    // sentence.
    const double surplus = selected - distinct;
    if (surplus == 1) {
        message += "There are two life tables with the same individual composition.\n";
    } else if (surplus > 1) {
        message += "There are " + StandardNumberText(surplus) +
                   " life tables with same composition of individuals.\n";
    }
    return message;
}

// Hides the two labels shown at the start of the click, then shows Label2 with "Completed." and
// the run time in large red text on white.
void ShowCompleted(Screen& screen, const std::string& display_time) {
    screen.SetVisible(Control::Label14, false);
    screen.SetVisible(Control::Label4, false);
    screen.SetVisible(Control::Label2, true);
    screen.SetCaption(Control::Label2, "Completed.");
    screen.SetCaption(Control::Label2, "Completed.\n" + display_time);
    screen.SetFontSize(Control::Label2, 40);
    screen.Repaint(Control::Label2);
    screen.SetForeColor(Control::Label2, kRed);
    screen.SetBackColor(Control::Label2, kWhite);
}

}  // namespace

void cmdCalMNCforSpecR0_Click(lifetabl& lt, Screen& screen, const Limits& limits) {
    try {
        // These labels are shown before the dialog so the steps can use them; ShowCompleted hides
        // Label4 and Label14 again at the end of a specific-R0 run.
        screen.SetVisible(Control::Image1, false);
        screen.SetVisible(Control::Label4, true);
        screen.SetVisible(Control::Label14, true);
        switch (screen.MessageBox(kOptionText, Buttons::kYesNoCancel, kOptionTitle)) {
            case Answer::kYes:
                CalculateMNCforSpecRo(lt, screen, limits);
                break;
            case Answer::kNo:
                CalculateMNCforSpecLambda(lt, screen);
                break;
            // Cancel, and any other answer that is neither Yes nor No, leads to the
            // specific-sample calculation.
            default:
                CalculateMNCforSpecBootSample(lt, screen, limits);
                break;
        }
    } catch (const ProgramEndRequest& end) {
        // A requested end passes its own exit code through, with no message.
        screen.EndProgram(end.exit_code());
    } catch (const KorvexError& error) {
        // An analysis error is shown by its own text, then the program ends with code 1.
        screen.MessageBox(error.what(), Buttons::kOk, kErrorTitle, Icon::kCritical);
        screen.EndProgram(1);
    } catch (const std::bad_alloc&) {
        // Running out of memory gets a fixed message, since std::bad_alloc carries no useful text,
        // and also ends with code 1.
        screen.MessageBox("There is not enough memory for this bootstrap record file.",
                          Buttons::kOk, kErrorTitle, Icon::kCritical);
        screen.EndProgram(1);
    }
}

void CalculateMNCforSpecLambda(lifetabl&, Screen&) {}

void CalculateMNCforSpecRo(lifetabl& lt, Screen& screen, const Limits& limits) {
    if (screen.MessageBox(kExplanationText, Buttons::kYesNo, kSpecRoTitle) != Answer::kYes) {
        lt.RunConfirmed = "No";
        return;
    }
    lt.RunConfirmed = "Yes";
    // Without a chosen file there is nothing to analyse: end as quietly as No.
    if (!ReadSameBootstrapData(lt, screen, limits)) return;

    // The clock starts after the data file is read but before the R0 prompt, so the time the user
    // takes to answer is counted in the run time.
    const Clock::time_point start = screen.Now();
    lt.SpecificR0 = AskSpecificR0(lt, screen);
    lt.OutputBaseName = OutputBaseNameFor(lt.DataFileName, 31);

    // These steps must stay in this order; moving one earlier would have it read fields of lt that
    // the steps before it have not yet filled.
    CalculateMNC01(lt, screen);
    CalculateMNC01a(lt, screen);
    CalculateMNC02(lt, screen);
    // The report and coefficient file come back still open, so the time line below can be the
    // report's last line.
    A5Reports reports = CalculateMNC03(lt);

    const std::int64_t elapsed = WholeSecondsBetween(start, screen.Now());
    reports.report.Write("\n" + ReportTimeText(elapsed) + "\r\n");
    reports.report.Close();
    reports.coefficients.Close();

    // The time text is formatted once and shared by the completed label and the final message.
    const std::string display_time = DisplayTimeText(elapsed);
    ShowCompleted(screen, display_time);
    screen.MessageBox(FinalMessage(lt, display_time), Buttons::kOkCancel, "Task completed.");
}

}  // namespace korvex
