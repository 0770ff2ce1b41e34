// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "bootstrap/composition.h"
#include "bootstrap/record_set.h"

namespace korvex {

// The selected life tables that share one composition.
struct CompositionGroup {
    Composition composition{};
    std::int32_t first_sample = 0;  // the group's R0 and lambda are this sample's
    std::int32_t tally = 1;         // how many selected life tables have the composition
    double r0 = 0;
    double lambda = 0;
    double coefficient = 0;  // the composition's multinomial coefficient
};

// The different life tables among the selected ones, in the order of their
// first sample.
struct Grouping {
    std::vector<CompositionGroup> groups;
    double coefficient_sum = 0;  // D: each group's coefficient once

    // Compositions that more than one selected life table shares.
    std::int32_t shared_compositions() const;
};

// Groups the selected samples by composition.
Grouping GroupByComposition(const RecordSet& records, const std::vector<std::int32_t>& selected);

}  // namespace korvex
