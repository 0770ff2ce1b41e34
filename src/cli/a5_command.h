// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace korvex::cli {

// One specific R0 to analyse, as typed: the R0 itself (--r0) or its rank
// among the bootstrap R0s, from 0 to 1 (--r0-rank).
struct R0Request {
    std::string text;
    bool by_rank = false;
};

// korvex-cli a5: what to analyse and what to write besides the reports.
struct A5Command {
    std::string file;
    std::vector<R0Request> requests;  // in the order given
    std::string fix_condition;        // "yes", "no" or ""
    bool json = false;                // one JSON document on standard output
    bool csv = false;                 // <base>_A5.csv beside the reports
    bool plot = false;                // <base>_A5.svg and .png beside the reports
};

// Reads the file once and analyses each specific R0 in turn, each with its
// four reports and final message (or, with json, one document at the end).
// Returns the exit code.
int RunA5Command(const A5Command& command);

}  // namespace korvex::cli
