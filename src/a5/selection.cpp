// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/selection.h"

#include <algorithm>
#include <optional>

#include "a5/composition_index.h"

namespace korvex {

namespace {

// A table of this many values stays in the cache: a rate with no more values
// than that (a file's R0s: a few thousand) is counted in one pass.
constexpr std::size_t kFewValues = std::size_t{1} << 16;
// Values taken into a part at a time, and how far ahead of its Add a value's
// place is fetched.
constexpr std::int32_t kBatch = 256;
constexpr std::int32_t kPrefetchAhead = 16;

// How many different values the rate takes among all samples, counted in one
// table; nothing when there are more than kFewValues.
std::optional<std::size_t> CountFewValues(const RecordSet& records, Rate rate) {
    DistinctValues values;
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        values.Add(RateOf(records, rate, s));
        if (values.size() > kFewValues) return std::nullopt;
    }
    return values.size();
}

// The same, counted in parts that share no value, one after the other: a
// file's lambdas take up to B values, and the table for a quarter of them
// takes a quarter of the memory (8 MB at the largest files) beside the large
// tables of the composition pass. Each batch first gathers its values of the
// part, with no branch to mispredict, then adds them, each place fetched
// ahead.
std::size_t CountManyValues(const RecordSet& records, Rate rate) {
    const std::int32_t samples = records.sample_count();
    std::size_t different = 0;
    double batch[kBatch];
    // One table for all parts: cleared, its memory is not asked for again.
    DistinctValues values(static_cast<std::size_t>(samples) / DistinctValues::kParts);
    for (int part = 0; part < DistinctValues::kParts; ++part) {
        values.Clear();
        for (std::int32_t first = 1; first <= samples; first += kBatch) {
            const std::int32_t last = std::min(samples, first + kBatch - 1);
            std::int32_t taken = 0;
            for (std::int32_t s = first; s <= last; ++s) {
                const double value = RateOf(records, rate, s);
                batch[taken] = value;
                taken += DistinctValues::PartOf(value) == part ? 1 : 0;
            }
            for (std::int32_t i = 0; i < taken; ++i) {
                if (i + kPrefetchAhead < taken) values.Prefetch(batch[i + kPrefetchAhead]);
                values.Add(batch[i]);
            }
        }
        different += values.size();
    }
    return different;
}

}  // namespace

std::int32_t CountDifferentValues(const RecordSet& records, Rate rate) {
    const std::optional<std::size_t> few = CountFewValues(records, rate);
    return static_cast<std::int32_t>(few ? *few : CountManyValues(records, rate));
}

DifferentValues CountDifferentValues(const RecordSet& records) {
    DifferentValues different;
    for (const RateDescription& rate : kRates) {
        different.counts[IndexOf(rate.rate)] = CountDifferentValues(records, rate.rate);
    }
    return different;
}

DifferentValues CountDifferentValues(const RecordSet& records, Progress& progress) {
    Advance(progress, Stage::kCounting, 0, 1);
    DifferentValues different = CountDifferentValues(records);
    Advance(progress, Stage::kCounting, 1, 1);
    return different;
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
