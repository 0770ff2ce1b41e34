// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstdint>
#include <memory>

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
    void Prefetch(std::uint64_t hash) const;

  private:
    struct Entry {
        std::int32_t sample = 0;    // where the composition was first met
        std::uint32_t checked = 0;  // the high half of its hash
    };
    static_assert(sizeof(Entry) == 8);
    // The table hashes an entry by the 32 bits it keeps, so an entry is
    // placed, and moved by a growing table, without counting its composition
    // again. The bits stand in both halves of a 64-bit hash, so that the
    // table's high bits (where it goes) and low bits (its tag) are all hash
    // bits; a 32-bit size_t keeps the low half, the same bits. They are
    // xxHash's, mixed enough to be used as they are.
    struct HashOf {
        using is_avalanching = void;
        std::size_t operator()(const Entry& entry) const {
            return static_cast<std::size_t>((std::uint64_t{entry.checked} << 32) | entry.checked);
        }
    };
    struct Same {
        const CompositionIndex* index = nullptr;
        bool operator()(const Entry& a, const Entry& b) const {
            return a.checked == b.checked && index->SameComposition(a.sample, b.sample);
        }
    };
    // The table's memory, as std::allocator gives it, with the start of its
    // latest block kept where Prefetch finds it.
    template <class T>
    struct KeepingAllocator {
        using value_type = T;
        const void** block = nullptr;

        KeepingAllocator() = default;
        explicit KeepingAllocator(const void** where) : block(where) {}
        template <class U>
        KeepingAllocator(const KeepingAllocator<U>& other) : block(other.block) {}
        T* allocate(std::size_t n) {
            T* memory = std::allocator<T>().allocate(n);
            if (block != nullptr) *block = memory;
            return memory;
        }
        void deallocate(T* memory, std::size_t n) { std::allocator<T>().deallocate(memory, n); }
        template <class U>
        bool operator==(const KeepingAllocator<U>& other) const {
            return block == other.block;
        }
    };

    static std::uint32_t HighHalf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32);
    }
    bool SameComposition(std::int32_t first, std::int32_t second) const;

    const RecordSet& records_;
    const void* block_ = nullptr;  // the table's memory: its slots, then its groups
    boost::unordered_flat_set<Entry, HashOf, Same, KeepingAllocator<Entry>> entries_;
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
    static std::uint64_t Key(double value) { return std::bit_cast<std::uint64_t>(value + 0.0); }
    boost::unordered_flat_set<std::uint64_t> seen_;
};

}  // namespace korvex
