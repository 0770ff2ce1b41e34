// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "a5/rate.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// The life tables whose rate is exactly the specific value, and those whose
// rate is 0: the life tables that leave no offspring, for which the
// producing tool writes both R0 and lambda as 0.
struct Selection {
    std::vector<std::int32_t> samples;       // in sample order; S is their number
    std::vector<std::int32_t> zero_samples;  // the life tables with the rate 0, in sample order

    std::int32_t size() const { return static_cast<std::int32_t>(samples.size()); }
};

// Selects the life tables with the specific value of its rate in one pass
// over the record set (Stage::kSelecting). 0 and -0 are the same value.
Selection SelectLifeTables(const RecordSet& records, SpecificRate specific, Progress& progress);

// How many different values each rate takes among all samples (0 and -0 are
// one value). They do not depend on the specific value: an analysis counts
// them once per read, on a second thread beside the selection and the
// compositions.
struct DifferentValues {
    std::array<std::int32_t, kRateCount> counts{};  // indexed by IndexOf(rate)

    std::int32_t of(Rate rate) const { return counts[IndexOf(rate)]; }
};

std::int32_t CountDifferentValues(const RecordSet& records, Rate rate);
DifferentValues CountDifferentValues(const RecordSet& records);
// The same, reported to `progress` as Stage::kCounting: 0 of 1, then 1 of 1.
DifferentValues CountDifferentValues(const RecordSet& records, Progress& progress);

}  // namespace korvex
