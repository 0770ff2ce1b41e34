#pragma once

#include <absl/container/flat_hash_set.h>

#include <bit>
#include <cstdint>

#include "bootstrap/composition.h"
#include "bootstrap/record_set.h"

namespace korvex {

// The different compositions met so far, numbered 1, 2, ... in the order of
// their first occurrence. Looking one up is a hash lookup, so a run over two
// million samples takes seconds where a scan of the known compositions would
// take days; numbers and order are those a scan would give.
//
// A composition is kept as the sample it first came from, with its hash: the
// record set holds the individuals, so the index needs 16 bytes a
// composition rather than a copy of its n counts. Equal hashes are confirmed
// by counting that sample again, so equality is exact.
class CompositionIndex {
  public:
    // expected: how many compositions there may be (room is reserved once, so
    // the table never grows).
    CompositionIndex(const RecordSet& records, std::size_t expected);
    CompositionIndex(const CompositionIndex&) = delete;
    CompositionIndex& operator=(const CompositionIndex&) = delete;

    static std::uint64_t Hash(const Composition& counts, std::int32_t n);

    struct Lookup {
        std::uint32_t number = 0;  // 1, 2, ... in the order of first occurrence
        bool added = false;        // the composition had not been met before
    };
    // Finds the composition `counts` (with its Hash) of `sample`, adding it
    // when it is new: one probe.
    Lookup FindOrAdd(const Composition& counts, std::uint64_t hash, std::int32_t sample);
    // Starts to fetch the place where a composition of this hash would stand.
    void Prefetch(std::uint64_t hash) const { entries_.prefetch(Probe{hash, nullptr}); }

  private:
    struct Entry {
        std::uint64_t hash = 0;
        std::int32_t sample = 0;   // where the composition was first met
        std::uint32_t number = 0;  // 1, 2, ...
    };
    struct Probe {
        std::uint64_t hash = 0;
        const Composition* counts = nullptr;
    };
    struct HashOf {
        using is_transparent = void;
        std::size_t operator()(const Entry& entry) const { return entry.hash; }
        std::size_t operator()(const Probe& probe) const { return probe.hash; }
    };
    struct Same {
        using is_transparent = void;
        const CompositionIndex* index = nullptr;
        bool operator()(const Entry& a, const Entry& b) const { return a.sample == b.sample; }
        bool operator()(const Entry& entry, const Probe& probe) const {
            return entry.hash == probe.hash && index->SameComposition(entry.sample, *probe.counts);
        }
        bool operator()(const Probe& probe, const Entry& entry) const {
            return (*this)(entry, probe);
        }
    };

    bool SameComposition(std::int32_t sample, const Composition& counts) const;

    const RecordSet& records_;
    absl::flat_hash_set<Entry, HashOf, Same> entries_;
    std::uint32_t count_ = 0;
};

// The different values among a sequence of doubles, compared exactly; 0 and
// -0 are the same value.
class DistinctValues {
  public:
    explicit DistinctValues(std::size_t expected);
    // True when value had not been met before.
    bool Add(double value);
    // Starts to fetch the place of a value that Add will see soon.
    void Prefetch(double value) const { seen_.prefetch(Key(value)); }
    std::size_t size() const { return seen_.size(); }

  private:
    // Adding +0 turns -0 into +0 and leaves every other value as it is.
    static std::uint64_t Key(double value) { return std::bit_cast<std::uint64_t>(value + 0.0); }
    absl::flat_hash_set<std::uint64_t> seen_;
};

}  // namespace korvex
