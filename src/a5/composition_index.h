#pragma once

#include <absl/container/flat_hash_set.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvex {

// The different compositions met so far, numbered 1, 2, ... in the order of
// their first occurrence. Looking one up is a hash lookup keyed by the whole
// composition, so a run over two million samples takes seconds where a scan
// of the known compositions would take days; numbers and order are those a
// scan would give.
class CompositionIndex {
  public:
    // expected: how many compositions there may be (room is reserved, but
    // only what is filled takes memory).
    CompositionIndex(std::size_t key_bytes, std::size_t expected);
    CompositionIndex(const CompositionIndex&) = delete;
    CompositionIndex& operator=(const CompositionIndex&) = delete;

    struct Lookup {
        std::uint32_t number = 0;  // 1, 2, ... in the order of first occurrence
        bool added = false;        // the composition had not been met before
    };
    // Finds the composition, adding it when it is new: one hash, one probe.
    Lookup FindOrAdd(std::string_view key);
    // Starts to fetch the place where the composition would stand, for a
    // FindOrAdd soon after.
    void Prefetch(std::string_view key) const { numbers_.prefetch(key); }

  private:
    std::string_view Key(std::uint32_t number) const {
        return {keys_.data() + (number - 1) * key_bytes_, key_bytes_};
    }

    struct Hash {
        using is_transparent = void;
        const CompositionIndex* index = nullptr;
        std::size_t operator()(std::string_view key) const;
        std::size_t operator()(std::uint32_t number) const { return (*this)(index->Key(number)); }
    };
    struct Equal {
        using is_transparent = void;
        const CompositionIndex* index = nullptr;
        std::string_view View(std::string_view key) const { return key; }
        std::string_view View(std::uint32_t number) const { return index->Key(number); }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
    };

    std::size_t key_bytes_ = 0;
    std::vector<char> keys_;  // the compositions, key_bytes_ each, in number order
    absl::flat_hash_set<std::uint32_t, Hash, Equal> numbers_;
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
