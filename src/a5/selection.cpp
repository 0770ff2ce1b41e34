// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/selection.h"

#include "a5/composition_index.h"

namespace korvex {

std::int32_t CountDifferentLambdas(const RecordSet& records) {
    // Counted in two halves, split by a bit of each value, one after the
    // other: the table for half the values takes half the memory, and it
    // stands beside the large tables of the composition pass.
    const std::int32_t samples = records.sample_count();
    std::size_t different = 0;
    for (const int half : {0, 1}) {
        DistinctValues lambdas(static_cast<std::size_t>(samples) / 2);
        for (std::int32_t s = 1; s <= samples; ++s) {
            const double lambda = records.lambda(s);
            if (DistinctValues::HalfOf(lambda) == half) lambdas.Add(lambda);
        }
        different += lambdas.size();
    }
    return static_cast<std::int32_t>(different);
}

Selection SelectLifeTables(const RecordSet& records, double specific_r0, Progress& progress) {
    Selection selection;
    const std::int32_t samples = records.sample_count();
    DistinctValues r0s;
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % kProgressEverySamples == 0) {
            Advance(progress, Stage::kSelecting, static_cast<std::uint64_t>(s),
                    static_cast<std::uint64_t>(samples));
        }
        const double r0 = records.r0(s);
        r0s.Add(r0);
        if (r0 == specific_r0) selection.samples.push_back(s);
        if (r0 == 0) selection.zero_r0_samples.push_back(s);
    }
    selection.different_r0_count = static_cast<std::int32_t>(r0s.size());
    return selection;
}

}  // namespace korvex
