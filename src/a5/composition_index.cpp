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

namespace {

// The table's slots for `expected` values: a power of two, at least twice as
// many, and at least 16.
std::size_t SlotsFor(std::size_t expected) {
    // For 1000 expected: 2 * 1000 = 2000, rounded up to 2048; for anything from 0 to 8, the result
    // is 16.
    return std::bit_ceil(std::max<std::size_t>(16, 2 * expected));
}

}  // namespace

CompositionIndex::CompositionIndex(const RecordSet& records, std::size_t expected)
    : records_(records) {
    MakeRoom(SlotsFor(expected));
}

// slots is a power of two, so countr_zero gives its log2: 2048 slots give a shift of 64 - 11 = 53.
void CompositionIndex::MakeRoom(std::size_t slots) {
    entries_.assign(slots, 0);
    slot_shift_ = 64 - std::countr_zero(slots);
}

// Only the first n counts are hashed, matching CompositionKey.
std::uint64_t CompositionIndex::Hash(const Composition& counts, std::int32_t n) {
    return XXH3_64bits(counts.data(), static_cast<std::size_t>(n));
}

// Entries keep only sample numbers, so both compositions are recounted from the records to compare
// them.
bool CompositionIndex::SameComposition(std::int32_t first, std::int32_t second) const {
    // Both were counted once already.
    Composition first_counts{};
    Composition second_counts{};
    TryCountComposition(records_, first, first_counts);
    TryCountComposition(records_, second, second_counts);
    return first_counts == second_counts;
}

// Linear probing: an entry packs the hash tag above kSampleMask with the sample number below, and
// 0 marks an empty slot. A differing tag skips the recount; a matching one still needs the same
// sample or an equal composition, since tags can collide.
CompositionIndex::Lookup CompositionIndex::FindOrAdd(std::uint64_t hash, std::int32_t sample) {
    const std::uint32_t tag = TagOf(hash);
    const std::size_t last = entries_.size() - 1;
    for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & last) {
        const std::uint32_t entry = entries_[slot];
        if (entry == 0) {
            entries_[slot] = tag | static_cast<std::uint32_t>(sample);
            // Grows once more than half the slots hold entries: with 16 slots, the 9th addition
            // doubles the table to 32.
            if (++size_ * 2 > entries_.size()) Grow();
            return {.first_sample = sample, .added = true};
        }
        const auto known = static_cast<std::int32_t>(entry & kSampleMask);
        if ((entry & ~kSampleMask) == tag && (known == sample || SameComposition(known, sample))) {
            return {.first_sample = known, .added = false};
        }
    }
}

// Entries lack the full hash, so each sample is recounted and rehashed to find its slot in the
// doubled table; the entry itself moves unchanged.
void CompositionIndex::Grow() {
    const std::vector<std::uint32_t> entries = std::move(entries_);
    MakeRoom(2 * entries.size());
    const std::int32_t n = records_.sample_size();
    const std::size_t last = entries_.size() - 1;
    for (const std::uint32_t entry : entries) {
        if (entry == 0) continue;
        Composition counts{};
        TryCountComposition(records_, static_cast<std::int32_t>(entry & kSampleMask), counts);
        std::size_t slot = SlotOf(Hash(counts, n));
        while (entries_[slot] != 0) slot = (slot + 1) & last;
        entries_[slot] = entry;
    }
}

DistinctValues::DistinctValues(std::size_t expected)
    : slots_(SlotsFor(expected), 0), mask_(slots_.size() - 1) {}

// Keys are value bit patterns, with 0 meaning an empty slot, so a key of 0 is tracked by has_zero_
// instead. Returns true only for a value not seen before.
bool DistinctValues::Add(double value) {
    const std::uint64_t key = ValueBits(value);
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

// Empties the set but keeps its slot count.
void DistinctValues::Clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    size_ = 0;
    has_zero_ = false;
}

void DistinctValues::Grow() {
    const std::vector<std::uint64_t> old =
        std::exchange(slots_, std::vector<std::uint64_t>(slots_.size() * 2, 0));
    // The mask changes before reinsertion, so keys land in the doubled table.
    mask_ = slots_.size() - 1;
    for (const std::uint64_t key : old) {
        if (key == 0) continue;
        std::size_t slot = SlotOf(key);
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = key;
    }
}

}  // namespace korvex
