// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rate_listing.h"

#include "korvex/texts.h"

namespace korvex::cli {

const RateNames& NamesOf(Rate rate) {
    static constexpr RateNames kR0 = {"R0", "R0s"};
    static constexpr RateNames kLambda = {"lambda", "lambdas"};
    return rate == Rate::kR0 ? kR0 : kLambda;
}

std::string ValueWithCount(const RateCount& value) {
    return StandardNumberText(value.value) + " (" + std::to_string(value.life_tables) +
           (value.life_tables == 1 ? " life table)" : " life tables)");
}

std::string ValueLines(const std::vector<RateCount>& values) {
    std::string lines;
    for (const RateCount& value : values) lines += "  " + ValueWithCount(value) + "\n";
    return lines;
}

}  // namespace korvex::cli
