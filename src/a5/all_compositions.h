// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// A sample's composition as the pass over all samples finds it.
struct ComposedSample {
    std::uint64_t hash = 0;         // of the composition (CompositionIndex::Hash)
    double coefficient = 0;         // its multinomial coefficient
    bool counted = false;           // false: an individual number outside 1..n
    std::int32_t first_sample = 0;  // where the composition was first met, in sample order
};

// Takes the samples of one block, first, first + 1, ..., in sample order.
using ComposedBlockSink =
    std::function<void(std::int32_t first, std::span<const ComposedSample> samples)>;

// C: the sum of the multinomial coefficients of the different compositions
// among all samples, each composition counted once, at its first sample, in
// sample order (which fixes the rounding of the sum). Stage::kComposing.
double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress);

// The same, handing each block of samples, once looked up, to `each_block`:
// a pass that needs every sample's composition goes along with this one.
double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress,
                                 const ComposedBlockSink& each_block);

}  // namespace korvex
