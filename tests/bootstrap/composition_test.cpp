// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/composition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/errors.h"

namespace korvex {
namespace {

using Row = std::array<std::int16_t, RecordLimits::kMostIndividuals>;

// A sample of n individuals that draws 1..n in turn, n itself at the end of
// every group of eight numbers the row is read in.
Row RowOf(std::int32_t n) {
    Row row{};
    for (std::int32_t p = 0; p < n; ++p)
        row[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(1 + (p * 5) % n);
    for (std::int32_t p = 7; p < n; p += 8) {
        row[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(n);
    }
    return row;
}

// The counts taken from the row plainly.
Composition PlainCounts(const Row& row, std::int32_t n) {
    Composition counts{};
    for (std::int32_t p = 0; p < n; ++p) ++counts[static_cast<std::size_t>(row[p] - 1)];
    return counts;
}

const std::int32_t kSizes[] = {1, 2, 7, 8, 9, 15, 63, 64, 65, 71, 72};

TEST(CountComposition, CountsEveryIndividualOfTheSampleAndNothingBeyondN) {
    for (const std::int32_t n : kSizes) {
        RecordSet records;
        // A larger file first: its numbers beyond n stay in the rows.
        records.Resize(1, RecordLimits::kMostIndividuals);
        Row full{};
        full.fill(RecordLimits::kMostIndividuals);
        records.StoreIndividuals(1, full.data());
        records.Resize(1, n);
        const Row row = RowOf(n);
        records.StoreIndividuals(1, row.data());
        Composition counts{};
        ASSERT_TRUE(TryCountComposition(records, 1, counts)) << "n = " << n;
        EXPECT_EQ(counts, PlainCounts(row, n)) << "n = " << n;
    }
}

// Any number outside 1..n, wherever it stands, makes the sample one that no
// bootstrap of n individuals gives: the error names the first such number.
TEST(CountComposition, NumberOutsideOneToNIsAnErrorNamingItsPlace) {
    for (const std::int32_t n : kSizes) {
        for (const int value : {0, -1, n + 1, 127, 128, 1000, 32767}) {
            for (const std::int32_t position : {1, (n + 1) / 2, n}) {
                Row row = RowOf(n);
                row[static_cast<std::size_t>(position - 1)] = static_cast<std::int16_t>(value);
                RecordSet records;
                records.set_path("f.txt");
                records.Resize(1, n);
                records.StoreIndividuals(1, row.data());
                Composition counts{};
                EXPECT_FALSE(TryCountComposition(records, 1, counts))
                    << "n = " << n << ", " << value << " at " << position;
                try {
                    CountComposition(records, 1, counts);
                    ADD_FAILURE() << "n = " << n << ", " << value << " at " << position;
                } catch (const AnalysisError& error) {
                    EXPECT_NE(std::string(error.what())
                                  .find("holds the individual number " + std::to_string(value) +
                                        " at position " + std::to_string(position) + "."),
                              std::string::npos)
                        << error.what();
                }
            }
        }
    }
}

}  // namespace
}  // namespace korvex
