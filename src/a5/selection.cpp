// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/selection.h"

#include "a5/composition_index.h"

namespace korvex {

std::int32_t CountDifferentValues(const RecordSet& records, Rate rate) {
    // Counted in parts that share no value, one after the other: a file's
    // lambdas take up to B values, and the table for a quarter of them takes
    // a quarter of the memory (8 MB at the largest files) beside the large
    // tables of the composition pass.
    const std::int32_t samples = records.sample_count();
    std::size_t different = 0;
    for (int part = 0; part < DistinctValues::kParts; ++part) {
        DistinctValues values(
            rate == Rate::kR0 ? 0 : static_cast<std::size_t>(samples) / DistinctValues::kParts);
        for (std::int32_t s = 1; s <= samples; ++s) {
            const double value = RateOf(records, rate, s);
            if (DistinctValues::PartOf(value) == part) values.Add(value);
        }
        different += values.size();
    }
    return static_cast<std::int32_t>(different);
}

DifferentValues CountDifferentValues(const RecordSet& records) {
    return {.r0s = CountDifferentValues(records, Rate::kR0),
            .lambdas = CountDifferentValues(records, Rate::kLambda)};
}

Selection SelectLifeTables(const RecordSet& records, SpecificRate specific, Progress& progress) {
    Selection selection;
    const std::int32_t samples = records.sample_count();
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % kProgressEverySamples == 0) {
            Advance(progress, Stage::kSelecting, static_cast<std::uint64_t>(s),
                    static_cast<std::uint64_t>(samples));
        }
        const double value = RateOf(records, specific.rate, s);
        if (value == specific.value) selection.samples.push_back(s);
        if (value == 0) selection.zero_samples.push_back(s);
    }
    return selection;
}

}  // namespace korvex
