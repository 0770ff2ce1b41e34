#include "a5/composition_index.h"

#include <cstring>

// The compositions are short byte strings hashed millions of times: XXH3,
// inlined.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace korvex {

CompositionIndex::CompositionIndex(const RecordSet& records, std::size_t expected)
    : records_(records), entries_(0, HashOf{}, Same{this}) {
    entries_.reserve(expected);
}

std::uint64_t CompositionIndex::Hash(const Composition& counts, std::int32_t n) {
    return XXH3_64bits(counts.data(), static_cast<std::size_t>(n));
}

bool CompositionIndex::SameComposition(std::int32_t sample, const Composition& counts) const {
    Composition first{};
    TryCountComposition(records_, sample, first);  // it was counted once already
    return std::memcmp(first.data(), counts.data(),
                       static_cast<std::size_t>(records_.sample_size())) == 0;
}

CompositionIndex::Lookup CompositionIndex::FindOrAdd(const Composition& counts, std::uint64_t hash,
                                                     std::int32_t sample) {
    Lookup lookup;
    const auto found = entries_.lazy_emplace(Probe{hash, &counts}, [&](const auto& construct) {
        lookup.added = true;
        construct(Entry{hash, sample, ++count_});
    });
    lookup.number = found->number;
    return lookup;
}

DistinctValues::DistinctValues(std::size_t expected) {
    seen_.reserve(expected);
}

bool DistinctValues::Add(double value) {
    return seen_.insert(Key(value)).second;
}

}  // namespace korvex
