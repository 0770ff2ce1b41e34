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
}

std::size_t CompositionIndex::Hash::operator()(std::string_view key) const {
    return XXH3_64bits(key.data(), key.size());
}

std::uint32_t CompositionIndex::Find(std::string_view key) const {
    const auto found = numbers_.find(key);
    return found == numbers_.end() ? 0 : *found;
}

std::uint32_t CompositionIndex::Add(std::string_view key) {
    keys_.insert(keys_.end(), key.begin(), key.end());
    const auto number = static_cast<std::uint32_t>(numbers_.size() + 1);
    numbers_.insert(number);
    return number;
}

bool DistinctValues::Add(double value) {
    // Adding +0 turns -0 into +0 and leaves every other value as it is.
    return seen_.insert(std::bit_cast<std::uint64_t>(value + 0.0)).second;
}

}  // namespace korvex
