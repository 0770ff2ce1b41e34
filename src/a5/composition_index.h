// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <cstring>

#include "bootstrap/composition.h"
#include "bootstrap/record_set.h"

namespace korvex {

// The different compositions met so far, each known by the sample where it
// was first met. Looking one up is a hash lookup, so a run over two million
// samples takes seconds where a scan of the known compositions would take
// days; what it finds is what a scan would find.
//
// The record set holds the individuals, so the index needs 8 bytes a
// composition (the sample and 32 bits of the hash) rather than a copy of its
// n counts. An entry whose hash bits match is confirmed by counting its
// sample again, so equality is exact.
class CompositionIndex {
  public:
    // expected: how many compositions there may be (room is reserved once, so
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
    // it is new: one probe.
    Lookup FindOrAdd(std::uint64_t hash, std::int32_t sample);
    // Starts to fetch the place where a composition of this hash would stand.
    void Prefetch(std::uint64_t hash) const { entries_.prefetch(Probe{hash, 0}); }

  private:
    struct Entry {
        std::int32_t sample = 0;    // where the composition was first met
        std::uint32_t checked = 0;  // the high half of its hash
    };
    struct Probe {
        std::uint64_t hash = 0;
        std::int32_t sample = 0;
    };
    // An entry's hash is that of its sample's composition, counted again;
    // only a growing table asks for it.
    struct HashOf {
        using is_transparent = void;
        const CompositionIndex* index = nullptr;
        std::size_t operator()(const Entry& entry) const {
            return index->HashOfSample(entry.sample);
        }
        std::size_t operator()(const Probe& probe) const { return probe.hash; }
    };
    struct Same {
        using is_transparent = void;
        const CompositionIndex* index = nullptr;
        bool operator()(const Entry& a, const Entry& b) const { return a.sample == b.sample; }
        bool operator()(const Entry& entry, const Probe& probe) const {
            return entry.checked == HighHalf(probe.hash) &&
                   index->SameComposition(entry.sample, probe.sample);
        }
        bool operator()(const Probe& probe, const Entry& entry) const {
            return (*this)(entry, probe);
        }
    };

    static std::uint32_t HighHalf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32);
    }
    bool SameComposition(std::int32_t first, std::int32_t second) const;
    std::uint64_t HashOfSample(std::int32_t sample) const;

    const RecordSet& records_;
    absl::flat_hash_set<Entry, HashOf, Same> entries_;
};

// The different values among a sequence of doubles, compared exactly; 0 and
// -0 are the same value.
class DistinctValues {
  public:
    // expected: room for that many values is made at once (a file's R0s take
    // a few thousand values, which stay in the cache; its lambdas up to B).
    explicit DistinctValues(std::size_t expected = 0) { seen_.reserve(expected); }
    // True when value had not been met before.
    bool Add(double value);
    std::size_t size() const { return seen_.size(); }
    // 0 or 1, evenly and the same for equal values: splits values into two
    // halves that have no value in common.
    static int HalfOf(double value) {
        return static_cast<int>((Key(value) * 0x9E3779B97F4A7C15u) >> 63);
    }

  private:
    // Adding +0 turns -0 into +0 and leaves every other value as it is.
    // (memcpy for std::bit_cast, which emscripten's C++ library lacks.)
    static std::uint64_t Key(double value) {
        const double positive_zero = value + 0.0;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &positive_zero, sizeof bits);
        return bits;
    }
    absl::flat_hash_set<std::uint64_t> seen_;
};

}  // namespace korvex
