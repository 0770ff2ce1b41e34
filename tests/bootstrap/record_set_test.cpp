// SPDX-License-Identifier: GPL-3.0-or-later
// The record set's rows of individual numbers, 7 bits each: every number
// reads back as stored, whatever its size, position and the sample size, and
// a row holds 0 beyond the sample size.

#include "bootstrap/record_set.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace korvex {
namespace {

using Row = std::array<std::int16_t, RecordLimits::kMostIndividuals>;

// n numbers that run through `values` from a given start, so that each value
// stands at every position of some row.
Row RowOf(const std::vector<std::int16_t>& values, std::size_t start, std::int32_t n) {
    Row row{};
    for (std::int32_t p = 0; p < n; ++p) {
        row[static_cast<std::size_t>(p)] =
            values[(start + static_cast<std::size_t>(p)) % values.size()];
    }
    return row;
}

TEST(RecordSet, EveryNumberReadsBackAsStored) {
    // Around the edges of the 7 bits and of a byte, and the extremes.
    const std::vector<std::int16_t> kValues = {1,   2,    71,    72,     73,  126,  127,
                                               128, 129,  254,   255,    256, 1000, 0,
                                               -1,  -128, 32767, -32768, 64,  3};
    for (const std::int32_t n : {1, 2, 7, 8, 9, 15, 63, 64, 65, 71, 72}) {
        const auto samples = static_cast<std::int32_t>(kValues.size());
        RecordSet records;
        records.Resize(samples, n);
        // Stored out of order, as the threads of a parallel reading store them.
        for (std::int32_t s = samples; s >= 1; --s) {
            records.StoreIndividuals(s, RowOf(kValues, static_cast<std::size_t>(s), n).data());
        }
        for (std::int32_t s = 1; s <= samples; ++s) {
            const Row expected = RowOf(kValues, static_cast<std::size_t>(s), n);
            std::array<std::uint8_t, RecordLimits::kMostIndividuals> held{};
            records.HeldIndividuals(s, held.data());
            for (std::int32_t p = 1; p <= n; ++p) {
                const std::int16_t value = expected[static_cast<std::size_t>(p - 1)];
                ASSERT_EQ(records.individual(s, p), value)
                    << "n " << n << ", sample " << s << ", position " << p;
                // Seven bits hold 1..127; 0 stands for any other number.
                const int held_value = value >= 1 && value <= 127 ? value : 0;
                ASSERT_EQ(held[static_cast<std::size_t>(p - 1)], held_value)
                    << "n " << n << ", sample " << s << ", position " << p;
            }
            ASSERT_EQ(records.individuals_of(s), expected) << "n " << n << ", sample " << s;
        }
    }
}

TEST(RecordSet, ResizingStartsAfreshWithZerosBeyondTheSampleSize) {
    RecordSet records;
    records.Resize(2, 72);
    Row all{};
    for (std::int16_t p = 0; p < 72; ++p) all[static_cast<std::size_t>(p)] = 72 - p;
    Row odd = all;
    odd[3] = 300;  // not held in the row
    records.StoreIndividuals(1, all.data());
    records.StoreIndividuals(2, odd.data());
    records.Resize(2, 5);
    const Row five = {1, 2, 3, 4, 5};
    records.StoreIndividuals(1, five.data());
    std::array<std::uint8_t, RecordLimits::kMostIndividuals> held{};
    records.HeldIndividuals(1, held.data());
    const std::array<std::uint8_t, RecordLimits::kMostIndividuals> expected = {1, 2, 3, 4, 5};
    EXPECT_EQ(held, expected);
    // Sample 2, not stored again, holds nothing of the file before.
    records.HeldIndividuals(2, held.data());
    EXPECT_EQ(held, (std::array<std::uint8_t, RecordLimits::kMostIndividuals>{}));
    EXPECT_EQ(records.individual(2, 4), 0);
    EXPECT_EQ(records.r0(2), 0.0);
}

TEST(RecordSet, RowsHeldWithoutEntriesAreThoseOf0To127) {
    const std::pair<Row, bool> kCases[] = {
        {{1, 2, 127}, true}, {{0, 0, 0}, true},    {{1, 128, 1}, false},
        {{1, 2, -1}, false}, {{255, 1, 1}, false}, {{1, 1, 32767}, false},
    };
    for (const auto& [row, held] : kCases) {
        EXPECT_EQ(RecordSet::HeldInRow(row.data(), 3), held)
            << row[0] << "," << row[1] << "," << row[2];
    }
}

}  // namespace
}  // namespace korvex
