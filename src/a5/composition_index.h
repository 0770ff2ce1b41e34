// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "bootstrap/composition.h"
#include "bootstrap/record_set.h"

namespace korvex {

// Starts to bring the cache line of `address` in, for a lookup a little
// later. WebAssembly has no prefetch (clang drops it), so there the line is
// read outright: the read waits for nothing that follows, so the processor
// goes on with the work in between while the line comes.
inline void FetchAhead(const void* address) {
#if defined(__wasm__)
    static_cast<void>(*static_cast<const volatile unsigned char*>(address));
#else
    __builtin_prefetch(address);
#endif
}

// The different compositions met so far, each known by the sample where it
// was first met. Looking one up is a hash lookup, so a run over two million
// samples takes seconds where a scan of the known compositions would take
// days; what it finds is what a scan would find.
//
// The record set holds the individuals, so an entry of the index is the
// sample and a few bits of its composition's hash, in 4 bytes: an
// open-addressed table probed in line, at most half full, so that a lookup
// is nearly always one cache line, which Prefetch can fetch ahead. The hash
// of the composition being looked up is handed in; that of an entry is
// counted again only when the table grows (never when it was given room for
// all at the start). An entry whose hash bits match is confirmed by counting
// both samples again, so equality is exact.
class CompositionIndex {
  public:
    // expected: how many compositions there may be (room is made once, so
    // the table never grows).
    CompositionIndex(const RecordSet& records, std::size_t expected);
    CompositionIndex(const CompositionIndex&) = delete;
    CompositionIndex& operator=(const CompositionIndex&) = delete;

    static std::uint64_t Hash(const Composition& counts, std::int32_t n);

    struct Lookup {
        std::int32_t first_sample = 0;  // where the composition was first met
        bool added = false;             // not before: first_sample is this sample
    };
    // Finds the composition of `sample`, whose Hash is `hash`, adding it when
    // it is new.
    Lookup FindOrAdd(std::uint64_t hash, std::int32_t sample);
    // Starts to fetch the place where a composition of this hash would stand.
    void Prefetch(std::uint64_t hash) const { FetchAhead(&entries_[SlotOf(hash)]); }

  private:
    // An entry: the sample in its low bits (never 0, which marks an empty
    // slot), and above them the low bits of its hash. XXH3's bits are mixed
    // enough to be used as they are: the slot comes from the high bits.
    static constexpr int kSampleBits = 21;
    static_assert(RecordLimits::kMostSamples < (1 << kSampleBits));
    static constexpr std::uint32_t kSampleMask = (std::uint32_t{1} << kSampleBits) - 1;
    static std::uint32_t TagOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash) & ~kSampleMask;
    }
    std::size_t SlotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> slot_shift_);
    }
    void MakeRoom(std::size_t slots);
    void Grow();
    bool SameComposition(std::int32_t first, std::int32_t second) const;

    const RecordSet& records_;
    std::vector<std::uint32_t> entries_;
    int slot_shift_ = 0;  // 64 less the bits of a slot number
    std::size_t size_ = 0;
};

// A rate's value as the bits that tell it from the others: adding +0 turns
// -0 into +0, the same value, and leaves every other value as it is.
// (memcpy for std::bit_cast, which emscripten's C++ library lacks.)
inline std::uint64_t ValueBits(double value) {
    const double positive_zero = value + 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &positive_zero, sizeof bits);
    return bits;
}

// The different values among a sequence of doubles, compared exactly; 0 and
// -0 are the same value. An open-addressed table of the values' bits, probed
// in line, at most half full: a lookup is one cache line, and Prefetch can
// fetch it ahead of the Add.
class DistinctValues {
  public:
    // expected: room for that many values is made at once (a file's R0s take
    // a few thousand values, which stay in the cache; its lambdas up to B).
    explicit DistinctValues(std::size_t expected = 0);
    // True when value had not been met before.
    bool Add(double value);
    // Starts to fetch the place where value would stand.
    void Prefetch(double value) const { FetchAhead(&slots_[SlotOf(ValueBits(value))]); }
    std::size_t size() const { return size_; }
    // Forgets every value, keeping the room made so far.
    void Clear();
    // The values fall into kParts parts, evenly, equal values into the same
    // part: 0..kParts - 1.
    static constexpr int kParts = 4;
    static int PartOf(double value) {
        return static_cast<int>((ValueBits(value) * 0x9E3779B97F4A7C15u) >> 62);
    }

  private:
    // A slot from the key's bits mixed (not those PartOf takes, which one
    // part shares).
    std::size_t SlotOf(std::uint64_t key) const {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDu;
        key ^= key >> 33;
        return static_cast<std::size_t>(key & mask_);
    }
    void Grow();

    // Key 0 (the value 0) marks an empty slot; whether 0 was met is kept apart.
    std::vector<std::uint64_t> slots_;
    std::uint64_t mask_ = 0;  // slots_.size() - 1, a power of two less one
    std::size_t size_ = 0;
    bool has_zero_ = false;
};

}  // namespace korvex
