// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvex::cli {

// korvex-cli sample: the multinomial coefficient of samples named by number.
struct SampleCommand {
    std::string file;
    std::vector<std::string> numbers;        // as typed, in increasing order
    std::optional<std::string> specific_r0;  // the R0 of an earlier A5 run, as typed
    std::string fix_condition;               // "yes", "no" or ""
};

// Reads the file forward once, printing each sample's coefficient as the
// desktop's result box shows it and writing the specific-sample report. A
// number the file does not reach is told on standard error (exit code 2).
int RunSampleCommand(const SampleCommand& command);

}  // namespace korvex::cli
