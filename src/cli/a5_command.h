// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "korvex/specific_rate.h"

namespace korvex::cli {

// One specific R0 or lambda to analyse, as typed: the value itself (--r0,
// --lambda) or its rank among the bootstrap values of its rate, from 0 to 1
// (--r0-rank, --lambda-rank).
struct RateRequest {
    Rate rate = Rate::kR0;
    std::string text;
    bool by_rank = false;
};

// korvex-cli a5: what to analyse and what to write besides the reports.
struct A5Command {
    std::string file;
    std::vector<RateRequest> requests;  // in the order given
    std::vector<Rate> every;            // --every-r0, --every-lambda: a table of every value
    std::string fix_condition;          // "yes", "no" or ""
    bool json = false;                  // one JSON document on standard output
    bool csv = false;                   // <base>_A5.csv beside the reports
    bool plot = false;                  // <base>_A5.svg and .png beside the reports
};

// Reads the file once, tables every value of the rates in `every` (with
// their summaries), then analyses each specific R0 or lambda in turn, each
// with its four reports and final message (or, with json, one document at
// the end). Returns the exit code.
int RunA5Command(const A5Command& command);

}  // namespace korvex::cli
