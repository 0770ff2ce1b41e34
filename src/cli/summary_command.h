// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "korvex/specific_rate.h"

namespace korvex::cli {

// korvex-cli r0 and korvex-cli lambda: which rate of which file to summarise.
struct SummaryCommand {
    Rate rate = Rate::kR0;
    std::string file;
    std::optional<std::string> near;  // a value as typed, whose nearest values to list
    std::string fix_condition;        // "yes", "no" or ""
};

// Prints B and n, the numbers of different R0s and lambdas, the smallest and
// largest value of the rate and its values at ranks 0.025, 0.5 and 0.975,
// each with how many life tables have it; with `near`, the values of the
// file nearest to it. Returns the exit code.
int RunSummaryCommand(const SummaryCommand& command);

}  // namespace korvex::cli
