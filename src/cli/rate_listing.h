// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "korvex/specific_rate.h"

namespace korvex::cli {

// How korvex-cli names a rate in what it prints: "R0" and "R0s", "lambda"
// and "lambdas".
struct RateNames {
    const char* name;
    const char* plural;
};

const RateNames& NamesOf(Rate rate);

// "2.25 (4 life tables)": the value in standard number text, so that it can
// be typed into the desktop program or korvex-cli as it stands, and its count.
std::string ValueWithCount(const RateCount& value);

// One ValueWithCount per line, each indented by two blanks.
std::string ValueLines(const std::vector<RateCount>& values);

}  // namespace korvex::cli
