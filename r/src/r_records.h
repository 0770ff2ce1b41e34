// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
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
    // Indexed by IndexOf(rate).
    std::array<std::optional<RateDistribution>, kRateCount> distributions;

    const RateDistribution& Distribution(Rate rate) {
        std::optional<RateDistribution>& distribution = distributions[IndexOf(rate)];
        if (!distribution) distribution.emplace(records, rate);
        return *distribution;
    }
    const DifferentValues& Different() {
        if (!sums.different_values) sums.different_values = CountDifferentValues(records);
        return *sums.different_values;
    }
};

}  // namespace korvex::r
