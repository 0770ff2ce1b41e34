// SPDX-License-Identifier: GPL-3.0-or-later
// The runs that the A5 button starts, one source each, and what they share.
#pragma once

#include <string>

#include "korvex/record_file.h"
#include "runs/desktop_state.h"
#include "runs/screen.h"

namespace korvex {

// Ends the program without a further message (Cancel in the condition-line
// correction). It unwinds to the A5 button, closing every open file on the way.
class ProgramEndRequest {
  public:
    explicit ProgramEndRequest(int exit_code = 0) : exit_code_(exit_code) {}
    int exit_code() const { return exit_code_; }

  private:
    int exit_code_ = 0;
};

// Lets the user choose a bootstrap record file and returns its path ("" when
// no file has been chosen yet). The path is shown in the main window when
// `show_path` is set.
std::string ChooseRecordFile(Screen& screen, bool show_path);

// Opens the file for its condition line and, when that line is an old one,
// asks which line to keep. Cancel ends the program (ProgramEndRequest).
ReadOptions AskReadOptions(const std::string& path, Screen& screen, const RecordLimits& limits);

// The specific-R0 run: the explanation (No ends it), the record file, the
// specific R0, the analysis, its four reports, "Completed." and the final
// message.
void RunSpecificR0(DesktopState& state, Screen& screen, const RecordLimits& limits);

// The specific-sample run: the first number, the record file, then each
// sample found with its box and the question for the next one.
void RunSpecificSample(DesktopState& state, Screen& screen, const RecordLimits& limits);

}  // namespace korvex
