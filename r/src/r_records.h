// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "korvex/record_file.h"
#include "korvex/specific_rate.h"

namespace korvex::r {

// A record set as an R object holds it (behind an external pointer), with
// what its analyses share: C, the numbers of different values and each
// rate's sorted values, counted once per read.
struct HeldRecords {
    RecordSet records;
    SharedSums sums;
    std::optional<RateDistribution> r0s;
    std::optional<RateDistribution> lambdas;

    const RateDistribution& Distribution(Rate rate) {
        std::optional<RateDistribution>& distribution = rate == Rate::kR0 ? r0s : lambdas;
        if (!distribution) distribution.emplace(records, rate);
        return *distribution;
    }
    const DifferentValues& Different() {
        if (!sums.different_values) sums.different_values = CountDifferentValues(records);
        return *sums.different_values;
    }
};

}  // namespace korvex::r
