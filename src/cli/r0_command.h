// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace korvex::cli {

// korvex-cli r0: what to summarise.
struct R0Command {
    std::string file;
    std::optional<std::string> near;  // an R0 as typed, whose nearest R0s to list
    std::string fix_condition;        // "yes", "no" or ""
};

// Prints B and n, the numbers of different R0s and lambdas, the smallest and
// largest R0 and the R0s at ranks 0.025, 0.5 and 0.975, each with how many
// life tables have it; with `near`, the R0s of the file nearest to it.
// Returns the exit code.
int RunR0Command(const R0Command& command);

}  // namespace korvex::cli
