// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// The life tables whose R0 is exactly the specific R0, and what the same pass
// finds over all life tables.
struct Selection {
    std::vector<std::int32_t> samples;          // in sample order; S is their number
    std::vector<std::int32_t> zero_r0_samples;  // the life tables with R0 = 0, in sample order
    std::int32_t different_r0_count = 0;

    std::int32_t size() const { return static_cast<std::int32_t>(samples.size()); }
    std::int32_t zero_r0_count() const { return static_cast<std::int32_t>(zero_r0_samples.size()); }
};

// Selects the life tables with the specific R0 in one pass over the record
// set (Stage::kSelecting). 0 and -0 are the same R0.
Selection SelectLifeTables(const RecordSet& records, double specific_r0, Progress& progress);

// The number of different lambdas among all samples (0 and -0 are one value).
// It does not depend on the specific R0: an analysis counts it once per read,
// on a second thread beside the selection and the compositions.
std::int32_t CountDifferentLambdas(const RecordSet& records);

}  // namespace korvex
