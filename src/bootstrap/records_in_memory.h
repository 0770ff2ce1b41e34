// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "bootstrap/record_set.h"

namespace korvex {

// The bootstrap samples of a resampling made elsewhere (R's boot, say), held
// in memory: how often each individual was drawn in each sample, and the
// sample's rates.
struct CompositionTable {
    std::int32_t samples = 0;      // B
    std::int32_t sample_size = 0;  // n
    // How often individual i (1..n) was drawn in sample s (1..B) is
    // counts[(s - 1) * sample_step + (i - 1) * individual_step]: a matrix of
    // R (B rows, n columns) has sample_step 1 and individual_step B, a table
    // in rows sample_step n and individual_step 1.
    const std::int32_t* counts = nullptr;
    std::ptrdiff_t sample_step = 0;
    std::ptrdiff_t individual_step = 1;
    const double* r0s = nullptr;      // B values, one per sample
    const double* lambdas = nullptr;  // B values, or none: every lambda is then 0
};

// The record set of such samples, as a record file of the same draws would
// give it: sample s draws individual 1 as often as counted, then individual
// 2, and so on. Its path and condition line are empty. An AnalysisError says
// what the table cannot hold: B or n beyond the limits, a negative count, a
// sample that does not draw n individuals in all, a rate that is not a
// finite number.
RecordSet RecordSetFromCompositions(const CompositionTable& table, const RecordLimits& limits = {});

}  // namespace korvex
