// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/desktop_runs.h"
#include "runs/dialog_texts.h"

namespace korvex {

std::string ChooseRecordFile(Screen& screen, bool show_path) {
    std::string path = screen.OpenFileDialog(kOpenRecordFileTitle);
    // The path is shown only when one has been chosen and show_path is set.
    if (!path.empty() && show_path) screen.SetText(Control::kDataFilePath, path);
    return path;
}

ReadOptions AskReadOptions(const std::string& path, Screen& screen, const RecordLimits& limits) {
    ReadOptions options{.limits = limits};
    // An accepted condition line needs no question and leaves the correction unset.
    if (IsAcceptedCondition(ReadConditionLine(path))) return options;
    switch (screen.MessageBox(kCorrectionText, Buttons::kYesNoCancel, kCorrectionTitle)) {
        case Answer::kYes:
            options.correction = ConditionCorrection::kWithMating;
            return options;
        case Answer::kNo:
            options.correction = ConditionCorrection::kWithoutMating;
            return options;
        // Cancel, or closing the box, which answers Cancel, unwinds to PressA5Button, which ends
        // the program with code 0.
        default:
            throw ProgramEndRequest(0);
    }
}

}  // namespace korvex
