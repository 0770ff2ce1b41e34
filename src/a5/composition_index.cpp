// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/composition_index.h"

#include <cstring>

// The compositions are short byte strings hashed millions of times: XXH3,
// inlined.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace korvex {

CompositionIndex::CompositionIndex(const RecordSet& records, std::size_t expected)
    : records_(records), entries_(0, HashOf{this}, Same{this}) {
    entries_.reserve(expected);
}

std::uint64_t CompositionIndex::Hash(const Composition& counts, std::int32_t n) {
    return XXH3_64bits(counts.data(), static_cast<std::size_t>(n));
}

bool CompositionIndex::SameComposition(std::int32_t first, std::int32_t second) const {
    // Both were counted once already.
    Composition first_counts{};
    Composition second_counts{};
    TryCountComposition(records_, first, first_counts);
    TryCountComposition(records_, second, second_counts);
    return first_counts == second_counts;
}

std::uint64_t CompositionIndex::HashOfSample(std::int32_t sample) const {
    Composition counts{};
    TryCountComposition(records_, sample, counts);  // it was counted once already
    return Hash(counts, records_.sample_size());
}

CompositionIndex::Lookup CompositionIndex::FindOrAdd(std::uint64_t hash, std::int32_t sample) {
    Lookup lookup;
    const auto found = entries_.lazy_emplace(Probe{hash, sample}, [&](const auto& construct) {
        lookup.added = true;
        construct(Entry{sample, HighHalf(hash)});
    });
    lookup.first_sample = found->sample;
    return lookup;
}

bool DistinctValues::Add(double value) {
    return seen_.insert(Key(value)).second;
}

}  // namespace korvex
