// SPDX-License-Identifier: GPL-3.0-or-later
// The index of compositions against a plain map of the counted compositions,
// from a table that grows from nothing as well as from one with all its room;
// the set of different values.

#include "a5/composition_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace korvex {
namespace {

using Samples = std::vector<std::vector<std::int16_t>>;

// Samples are numbered from 1, so entry i of the vector is stored as sample i + 1, and every
// sample holds n individuals.
RecordSet RecordsOf(std::int32_t n, const Samples& samples) {
    RecordSet records;
    records.Resize(static_cast<std::int32_t>(samples.size()), n);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        records.StoreIndividuals(static_cast<std::int32_t>(i + 1), samples[i].data());
    }
    return records;
}

// Each sample looked up in order, the way the composition pass does it
// (its place fetched a few samples ahead): where each was first met.
std::vector<std::int32_t> FirstSamples(const RecordSet& records, std::size_t expected) {
    const std::int32_t n = records.sample_size();
    const std::int32_t samples = records.sample_count();
    // One more entry than there are samples, so sample s reads its hash at index s and entry 0
    // stays unused.
    std::vector<std::uint64_t> hashes(static_cast<std::size_t>(samples) + 1);
    Composition counts{};
    // All hashes are worked out before the index is built, so the second loop can prefetch a hash
    // three samples ahead of the one it looks up.
    for (std::int32_t s = 1; s <= samples; ++s) {
        CountComposition(records, s, counts);
        hashes[static_cast<std::size_t>(s)] = CompositionIndex::Hash(counts, n);
    }
    CompositionIndex index(records, expected);
    std::vector<std::int32_t> first;
    for (std::int32_t s = 1; s <= samples; ++s) {
        // Only a sample that exists is prefetched: with 4 samples, only sample 1 prefetches sample
        // 4.
        if (s + 3 <= samples) index.Prefetch(hashes[static_cast<std::size_t>(s + 3)]);
        const auto [first_sample, added] = index.FindOrAdd(hashes[static_cast<std::size_t>(s)], s);
        // The returned sample equals s exactly when the composition is new, and only then may
        // added be true.
        EXPECT_EQ(added, first_sample == s) << "sample " << s;
        first.push_back(first_sample);
    }
    return first;
}

// The same by counting every sample into a map.
std::vector<std::int32_t> FirstSamplesByMap(const RecordSet& records) {
    // A map ordered on the whole composition needs no hash, so it is the measure the index is held
    // to.
    std::map<Composition, std::int32_t> known;
    std::vector<std::int32_t> first;
    Composition counts{};
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        CountComposition(records, s, counts);
        // try_emplace leaves an entry already there untouched, so the iterator gives the first
        // sample with these counts: a third sample repeating the first's composition yields 1.
        first.push_back(known.try_emplace(counts, s).first->second);
    }
    return first;
}

// Room for none (the table grows at every step), for one, and for all.
std::vector<std::size_t> RoomsFor(std::size_t samples) {
    // With room for all samples the index never needs to grow.
    return {0, 1, samples};
}

TEST(CompositionIndex, FindsEachCompositionAtItsFirstSample) {
    std::vector<std::int16_t> one_to_72(72);
    // Individuals 1 to 72, each drawn once.
    for (std::int16_t i = 0; i < 72; ++i) one_to_72[static_cast<std::size_t>(i)] = i + 1;
    std::vector<std::int16_t> last_twice = one_to_72;
    // Individual 72 drawn twice and individual 1 never, a composition apart from one_to_72's.
    last_twice[0] = 72;
    // The same individuals in another order have the same composition, so the reversed sample
    // finds sample 1.
    std::vector<std::int16_t> reversed(one_to_72.rbegin(), one_to_72.rend());
    struct Case {
        const char* what;
        std::int32_t n;
        Samples samples;
        std::vector<std::int32_t> first;
    };
    // In the second case, {1,1,2}, {2,1,1} and {1,2,1} each hold individual 1 twice and individual
    // 2 once, so all three give 1, while {1,2,2} is new and gives 4.
    const Case kCases[] = {
        {"no sample", 3, {}, {}},
        {"one order after another", 3, {{1, 1, 2}, {2, 1, 1}, {1, 2, 1}, {1, 2, 2}}, {1, 1, 1, 4}},
        {"the last one met before", 2, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {1, 2, 3, 2}},
        {"one individual", 1, {{1}, {1}, {1}}, {1, 1, 1}},
        {"72 individuals", 72, {one_to_72, last_twice, reversed, last_twice}, {1, 2, 1, 2}},
    };
    for (const Case& c : kCases) {
        const RecordSet records = RecordsOf(c.n, c.samples);
        for (const std::size_t room : RoomsFor(c.samples.size())) {
            EXPECT_EQ(FirstSamples(records, room), c.first) << c.what << ", room for " << room;
        }
    }
}

TEST(CompositionIndex, AgreesWithAMapOfTheCountedCompositions) {
    // Few individuals make many repeats; more make mostly new compositions.
    struct Case {
        std::int32_t n;
        std::int32_t samples;
    };
    // For n = 3 there are only 10 compositions of 3 draws, so nearly all of 2000 samples repeat
    // one; for n = 72 nearly every sample is new.
    const Case kCases[] = {{3, 2000}, {6, 20000}, {12, 20000}, {72, 5000}};
    // A fixed seed draws the same samples on every run.
    std::mt19937 random(7);
    for (const auto [n, sample_count] : kCases) {
        std::uniform_int_distribution<int> individual(1, n);
        Samples samples(static_cast<std::size_t>(sample_count));
        for (auto& sample : samples) {
            for (std::int32_t p = 0; p < n; ++p) {
                sample.push_back(static_cast<std::int16_t>(individual(random)));
            }
        }
        const RecordSet records = RecordsOf(n, samples);
        // The map's answer is worked out once and compared against each room.
        const std::vector<std::int32_t> expected = FirstSamplesByMap(records);
        for (const std::size_t room : RoomsFor(samples.size())) {
            EXPECT_EQ(FirstSamples(records, room), expected) << "n " << n << ", room for " << room;
        }
    }
}

TEST(CompositionIndex, CompositionsOfOneHashStayApart) {
    // The index keeps only a few bits of a hash: compositions whose hashes
    // share them, or share all, are distinguished by their counts.
    const RecordSet records = RecordsOf(2, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 1}});
    for (const std::size_t room : RoomsFor(5)) {
        CompositionIndex index(records, room);
        std::vector<std::int32_t> first;
        // Every sample is given hash 42, so only the counts can tell them apart: {2,1} has {1,2}'s
        // composition and gives 2, the last {1,1} gives 1, and {2,2} is new and gives 4.
        for (std::int32_t s = 1; s <= 5; ++s) first.push_back(index.FindOrAdd(42, s).first_sample);
        EXPECT_EQ(first, (std::vector<std::int32_t>{1, 2, 2, 4, 1})) << "room for " << room;
    }
}

TEST(CompositionIndex, PrefetchOfAnyHashIsHarmless) {
    const RecordSet records = RecordsOf(2, {{1, 2}});
    for (const std::size_t room : {0, 1, 1000}) {
        CompositionIndex index(records, room);
        // Prefetch must accept any 64-bit value, including 0, all bits set and the top bit alone.
        for (const std::uint64_t hash :
             {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{1} << 63,
              std::uint64_t{0x0123456789ABCDEF}}) {
            index.Prefetch(hash);
        }
        // Prefetching adds nothing: the first FindOrAdd of this hash is still new, and the second
        // finds it.
        EXPECT_TRUE(index.FindOrAdd(12345, 1).added);
        EXPECT_FALSE(index.FindOrAdd(12345, 1).added);
    }
}

TEST(DistinctValues, CountsEachValueOnce) {
    // The smallest positive subnormal, so that it, its negative and 0 are three different values.
    const double kMin = std::numeric_limits<double>::denorm_min();
    struct Case {
        std::vector<double> values;
        std::size_t different;
    };
    const Case kCases[] = {
        {{}, 0},
        {{1, 1, 1}, 1},
        {{0.0, -0.0, 0.0}, 1},  // 0 and -0 are one value
        {{0.0, kMin, -kMin}, 3},
        {{0.1 + 0.2, 0.3}, 2},  // compared exactly
        {{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::max()},
         3},
    };
    for (const auto& [values, different] : kCases) {
        for (const std::size_t room : {std::size_t{0}, values.size()}) {
            DistinctValues distinct(room);
            std::size_t added = 0;
            // Add is true only for a value not yet held, so the number of trues equals the number
            // of different values.
            for (const double value : values) added += distinct.Add(value) ? 1 : 0;
            EXPECT_EQ(added, different) << ::testing::PrintToString(values);
            EXPECT_EQ(distinct.size(), different) << ::testing::PrintToString(values);
        }
    }
}

TEST(DistinctValues, GrowsPastItsRoomAndKnowsEveryValueAgain) {
    DistinctValues distinct(1);
    // Starting with room for one, 50000 values force the set to grow many times; i * 0.5 gives
    // exact, distinct halves from 0 to 24999.5.
    for (int i = 0; i < 50000; ++i) EXPECT_TRUE(distinct.Add(i * 0.5)) << i;
    for (int i = 0; i < 50000; ++i) EXPECT_FALSE(distinct.Add(i * 0.5)) << i;
    EXPECT_EQ(distinct.size(), 50000u);
}

TEST(DistinctValues, PartsSplitTheValuesEvenlyAndKeepEqualValuesTogether) {
    // Equal values must fall in one part, and 0 equals -0.
    EXPECT_EQ(DistinctValues::PartOf(0.0), DistinctValues::PartOf(-0.0));
    int in_part[DistinctValues::kParts] = {};
    constexpr int kValues = 4000;
    for (int i = 0; i < kValues; ++i) {
        // Values from 1.000 to 4.999 in steps of 0.001.
        const double value = 1 + i / 1000.0;
        const int part = DistinctValues::PartOf(value);
        ASSERT_TRUE(part >= 0 && part < DistinctValues::kParts) << value;
        ++in_part[part];
    }
    // Each part must get more than three quarters of an even share of the 4000 values.
    for (const int count : in_part) EXPECT_GT(count, kValues / DistinctValues::kParts * 3 / 4);
}

}  // namespace
}  // namespace korvex
