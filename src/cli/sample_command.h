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
    bool json = false;                       // one JSON document on standard output
};

// Reads the file forward once, printing one line per sample found (its
// number, multinomial coefficient, R0 and lambda), or with json one document
// at the end, and writing the specific-sample report. A number the file does
// not reach is reported on standard error (exit code 2).
int RunSampleCommand(const SampleCommand& command);

}  // namespace korvex::cli
