// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the desktop program's dialogs. Users know them word for word,
// so they are kept as they have always been, with their odd spellings ("Ro"
// for R0, "coefficents", "selecteced", "thi is"), double blanks and blanks
// before a line end: change none of them.
#pragma once

namespace korvex {

// The title of the box in PressA5Button whose Yes, No and Cancel pick the three runs.
inline constexpr const char* kOptionTitle = "How do you want to run A5?";

// Its Yes, No and Cancel paragraphs match the switch in PressA5Button, where No returns at once.
inline constexpr const char* kOptionText =
    "You can run A5 using following options.\n\n"
    "Yes: Read file no. 11 and find all bootstrap life tables giving specific Ro. Then the "
    "multinomial coefficents and expected counts these life tables are calculated. \n\n"
    "No: Read file no. 11 and find bootstrap life tables giving specific finite rate (lambda). "
    "Then the multinomial coefficients and expected counts of these life tables are calculated. "
    "This is not ready yet.\n\n"
    "Cancel: Calculate the multinomial coefficient of a specific bootstrap life table.\n";

// The title used for the specific-R0 run.
inline constexpr const char* kSpecificR0Title =
    "Find life tables of a specific net reproductive rate and calculate their multinomial "
    "coefficients.";
// The title of the box shown when a task completes.
inline constexpr const char* kTaskCompletedTitle = "Task completed.";
// The explanation shown first in the specific-R0 run, whose Yes continues and No ends the run.
inline constexpr const char* kExplanationText =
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
// The prompt for the specific net reproductive rate.
inline constexpr const char* kR0Prompt =
    "You can use this subroutine to find the multinomial coefficients (MNC) and the expected "
    "number (counts) Please enter the specific net reproductive rate (Ro).\n";

// The title of the file-open dialog that ChooseRecordFile shows.
inline constexpr const char* kOpenRecordFileTitle =
    "Open bootstrap record file (In general, it is file no. 11).";

// The title of the box AskReadOptions shows when the condition line is not accepted.
inline constexpr const char* kCorrectionTitle =
    "Is the file no. 11 or 11A (bootstrap samples) from an old version KORVEX?";
// Its Yes maps to ConditionCorrection::kWithMating and No to kWithoutMating in AskReadOptions, and
// Cancel ends the program through ProgramEndRequest(0).
inline constexpr const char* kCorrectionText =
    "You are using a file no. 11 from old version of KORVEX.\n"
    "Modify the 3rd line of file no. 11 to one of followings:\n"
    "If you selecteced \"Effective only\" and thi is a two-sex population, use the 1st one.\n"
    "If you selecteced \"Effective only\" and this is a female-only population, use the 2nd "
    "one.\n"
    "    1. \"EffectBoot-Yes and KorvexMating-Yes\" \n"
    "    2. \"EffectBoot-Yes and KorvexMating-No\" \n"
    "    3. \"AllBoot-Yes and KorvexMating-Yes\" \n"
    "    4. \"AllBoot-Yes and KorvexMating-No\" \n"
    "Click \"Yes\" to use 1. \"EffectBoot-Yes and KorvexMating-Yes\" now.\n"
    "Click \"No\" to use 2. \"EffectBoot-Yes and KorvexMating-No\" now.\n"
    "Click \"Cancel\" to end. You can edit the 3rd line and re-run KORVEX.\n";

// The title used for the specific-sample run.
inline constexpr const char* kSpecificSampleTitle =
    "Find a bootstrap sample and calculate its multinomial coefficient.";
// The title of the box that shows a sample's result.
inline constexpr const char* kSampleResultTitle = "Calculation of MNC completed.";
// The prompt for the sample number; by its own words, 0 quits the subroutine.
inline constexpr const char* kSampleNumberPrompt =
    "You can use this subroutine to find the multinomial coefficients (MNC) and the expected "
    "number (counts).\n"
    "Please enter the specific bootstrap sample number.\n"
    "Enter 0 to quit this subroutine.\n";

// The title of the critical box that PressA5Button shows before the program ends with code 1.
inline constexpr const char* kErrorTitle = "Korvex A5 cannot go on";

}  // namespace korvex
