#include "a5/composition_index.h"

#include <bit>

// The compositions are short byte strings hashed millions of times: XXH3,
// inlined.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace korvex {

CompositionIndex::CompositionIndex(std::size_t key_bytes, std::size_t expected)
    : key_bytes_(key_bytes), numbers_(0, Hash{this}, Equal{this}) {
    // Reserved once, so the keys are never copied to a larger block (which
    // would hold both blocks at once).
    keys_.reserve(key_bytes * expected);
    numbers_.reserve(expected);
}

std::size_t CompositionIndex::Hash::operator()(std::string_view key) const {
    return XXH3_64bits(key.data(), key.size());
}

CompositionIndex::Lookup CompositionIndex::FindOrAdd(std::string_view key) {
    Lookup lookup;
    const auto found = numbers_.lazy_emplace(key, [&](const auto& construct) {
        // The set counts the new entry before it is constructed: number it
        // from the keys kept so far.
        keys_.insert(keys_.end(), key.begin(), key.end());
        lookup.added = true;
        construct(static_cast<std::uint32_t>(keys_.size() / key_bytes_));
    });
    lookup.number = *found;
    return lookup;
}

DistinctValues::DistinctValues(std::size_t expected) {
    seen_.reserve(expected);
}

bool DistinctValues::Add(double value) {
    return seen_.insert(Key(value)).second;
}

}  // namespace korvex
