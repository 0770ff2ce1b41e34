// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/composition_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

// The compositions are short byte strings hashed millions of times: XXH3,
// inlined.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace korvex {

CompositionIndex::CompositionIndex(const RecordSet& records, std::size_t expected)
    : records_(records), entries_(0, HashOf{this}, Same{this}, KeepingAllocator<Entry>(&block_)) {
    entries_.reserve(expected);
}

std::uint64_t CompositionIndex::Hash(const Composition& counts, std::int32_t n) {
    return XXH3_64bits(counts.data(), static_cast<std::size_t>(n));
}

std::uint64_t CompositionIndex::HashOfSample(std::int32_t sample) const {
    if (sample == looked_up_) return looked_up_hash_;
    Composition counts{};
    TryCountComposition(records_, sample, counts);
    return Hash(counts, records_.sample_size());
}

bool CompositionIndex::SameComposition(std::int32_t first, std::int32_t second) const {
    // Both were counted once already.
    Composition first_counts{};
    Composition second_counts{};
    TryCountComposition(records_, first, first_counts);
    TryCountComposition(records_, second, second_counts);
    return first_counts == second_counts;
}

CompositionIndex::Lookup CompositionIndex::FindOrAdd(std::uint64_t hash, std::int32_t sample) {
    // The new entry is compared with those of its hash bits, and stored when
    // none has its composition.
    looked_up_ = sample;
    looked_up_hash_ = hash;
    const auto [found, added] = entries_.emplace(sample);
    looked_up_ = 0;
    return {.first_sample = *found, .added = added};
}

void CompositionIndex::Prefetch(std::uint64_t hash) const {
    // The table has no prefetch of its own; its layout is Boost's: one
    // block, the slots in groups of 15, then a 16-byte tag group for each,
    // 16-byte aligned; the group count is a power of two and a hash's group
    // is the hash's top bits. A layout that changed would only make this
    // fetch the wrong lines.
    constexpr std::size_t kSlotsPerGroup = 15;
    constexpr std::size_t kGroupBytes = 16;
    if (block_ == nullptr) return;
    const std::size_t groups = (entries_.bucket_count() + 1) / kSlotsPerGroup;
    const std::size_t group = static_cast<std::size_t>(hash) >> (std::countl_zero(groups) + 1);
    const auto* slots = static_cast<const Entry*>(block_);
    const auto tags_start =
        (reinterpret_cast<std::uintptr_t>(slots + groups * kSlotsPerGroup - 1) + kGroupBytes - 1) &
        ~std::uintptr_t{kGroupBytes - 1};
    FetchAhead(slots + group * kSlotsPerGroup);
    FetchAhead(reinterpret_cast<const void*>(tags_start + group * kGroupBytes));
}

namespace {

// The table's slots for `expected` values: a power of two, at least twice as
// many, and at least 16.
std::size_t SlotsFor(std::size_t expected) {
    return std::bit_ceil(std::max<std::size_t>(16, 2 * expected));
}

}  // namespace

DistinctValues::DistinctValues(std::size_t expected)
    : slots_(SlotsFor(expected), 0), mask_(slots_.size() - 1) {}

bool DistinctValues::Add(double value) {
    const std::uint64_t key = Key(value);
    if (key == 0) {
        if (has_zero_) return false;
        has_zero_ = true;
        ++size_;
        return true;
    }
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == key) return false;
        if (slots_[slot] == 0) {
            slots_[slot] = key;
            if (++size_ * 2 > slots_.size()) Grow();
            return true;
        }
    }
}

void DistinctValues::Clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    size_ = 0;
    has_zero_ = false;
}

void DistinctValues::Grow() {
    const std::vector<std::uint64_t> old =
        std::exchange(slots_, std::vector<std::uint64_t>(slots_.size() * 2, 0));
    mask_ = slots_.size() - 1;
    for (const std::uint64_t key : old) {
        if (key == 0) continue;
        std::size_t slot = SlotOf(key);
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = key;
    }
}

}  // namespace korvex
