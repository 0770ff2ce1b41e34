// SPDX-License-Identifier: GPL-3.0-or-later
// The R0s or lambdas of a record set in ascending order with their counts:
// positions, the values nearest to a value, different values.

#include "a5/rate_distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "a5/selection.h"

namespace korvex {
namespace {

RecordSet RecordsOf(const std::vector<double>& r0s, const std::vector<double>& lambdas = {}) {
    RecordSet records;
    records.Resize(static_cast<std::int32_t>(r0s.size()), 1);
    for (std::size_t i = 0; i < r0s.size(); ++i) {
        const auto s = static_cast<std::int32_t>(i + 1);
        records.rate(Rate::kR0, s) = r0s[i];
        records.rate(Rate::kLambda, s) = lambdas.empty() ? 1 : lambdas[i];
    }
    return records;
}

TEST(RateDistribution, DifferentValuesInAscendingOrderWithTheirCounts) {
    // Columns: R0s in file order, the different R0s with their counts.
    const std::pair<std::vector<double>, std::vector<RateCount>> kCases[] = {
        {{}, {}},
        {{2.5}, {{2.5, 1}}},
        {{3, 1, 2, 1, 3, 3}, {{1, 2}, {2, 1}, {3, 3}}},
        {{0.0, -0.0, 1, -0.0}, {{0, 3}, {1, 1}}},        // 0 and -0 are one R0
        {{0.1 + 0.2, 0.3}, {{0.3, 1}, {0.1 + 0.2, 1}}},  // compared exactly
        {{-1, 1e300, -1e300}, {{-1e300, 1}, {-1, 1}, {1e300, 1}}},
    };
    for (const auto& [r0s, values] : kCases) {
        const RecordSet records = RecordsOf(r0s);
        const RateDistribution distribution(records, Rate::kR0);
        EXPECT_EQ(distribution.life_tables(), static_cast<std::int64_t>(r0s.size()));
        EXPECT_EQ(distribution.values(), values) << ::testing::PrintToString(r0s);
        for (const RateCount& value : distribution.values()) {
            EXPECT_FALSE(std::signbit(value.value) && value.value == 0) << "-0 is written 0";
        }
    }
}

// A rate of a few thousand values is counted, one of many values sorted
// whole; the two must agree, on either side of where one gives way to the
// other (65,536 different values), with -0, negative values and repeats, and
// CountDifferentValues with them.
TEST(RateDistribution, FewAndManyValuesGiveTheSameDistribution) {
    for (const std::int32_t different : {3, 65'535, 65'536, 65'537, 70'001}) {
        std::vector<double> r0s;
        std::map<double, std::int64_t> expected;
        for (std::int32_t i = 0; i < different; ++i) {
            const double value = i == 0 ? -0.0 : (i % 2 == 0 ? -1.0 : 1.0) * i / 8.0;
            const int repeats = 1 + i % 3;
            for (int k = 0; k < repeats; ++k) r0s.push_back(value);
            expected[value + 0.0] += repeats;
        }
        std::reverse(r0s.begin(), r0s.end());
        const RecordSet records = RecordsOf(r0s);
        const RateDistribution distribution(records, Rate::kR0);
        std::vector<RateCount> values;
        for (const auto& [value, count] : expected) values.push_back({value, count});
        EXPECT_EQ(distribution.values(), values) << different;
        EXPECT_EQ(CountDifferentValues(records, Rate::kR0), different);
    }
}

TEST(RateDistribution, EachRateFromItsOwnColumn) {
    const RecordSet records = RecordsOf({2, 1, 2, 0}, {1.2, 1.1, 1.25, -0.0});
    // Columns: rate, the different values with their counts, different values
    // counted by the hash set of the analyses.
    const std::tuple<Rate, std::vector<RateCount>, std::int32_t> kCases[] = {
        {Rate::kR0, {{0, 1}, {1, 1}, {2, 2}}, 3},
        {Rate::kLambda, {{0, 1}, {1.1, 1}, {1.2, 1}, {1.25, 1}}, 4},
    };
    for (const auto& [rate, values, different] : kCases) {
        const RateDistribution distribution(records, rate);
        EXPECT_EQ(distribution.rate(), rate);
        EXPECT_EQ(distribution.values(), values);
        EXPECT_EQ(distribution.AtPosition(4), values.back());
        EXPECT_EQ(CountDifferentValues(records, rate), different);
        EXPECT_EQ(CountDifferentValues(records).of(rate), different);
    }
}

TEST(RateDistribution, EveryPositionHoldsTheSortedR0sValue) {
    const std::vector<double> r0s = {4, 9, 1, 4, 7, 4, 2, 9, 0.5};
    const RecordSet records = RecordsOf(r0s);
    const RateDistribution distribution(records, Rate::kR0);
    std::vector<double> sorted = r0s;
    std::sort(sorted.begin(), sorted.end());
    for (std::int64_t position = 1; position <= 9; ++position) {
        const RateCount& at = distribution.AtPosition(position);
        EXPECT_EQ(at.value, sorted[static_cast<std::size_t>(position - 1)]) << position;
        EXPECT_EQ(at.life_tables, std::count(r0s.begin(), r0s.end(), at.value)) << position;
    }
    EXPECT_THROW(distribution.AtPosition(0), std::out_of_range);
    EXPECT_THROW(distribution.AtPosition(10), std::out_of_range);
}

TEST(RateDistribution, NearestR0sInAscendingOrder) {
    const RecordSet records = RecordsOf({1, 2, 3, 5, 8, 13, 21, 21});
    const RateDistribution distribution(records, Rate::kR0);
    // Columns: value, most, the nearest R0s.
    const std::tuple<double, std::size_t, std::vector<double>> kCases[] = {
        {4, 2, {3, 5}},  // equally near: both, the smaller first
        {4, 1, {3}},     // of two equally near, the smaller
        {6.6, 3, {3, 5, 8}},
        {-100, 3, {1, 2, 3}},
        {100, 2, {13, 21}},
        {21, 1, {21}},
        {5, 20, {1, 2, 3, 5, 8, 13, 21}},  // no more than the file has
        {5, 0, {}},
        {std::numeric_limits<double>::max(), 1, {21}},
        {-std::numeric_limits<double>::max(), 1, {1}},
    };
    for (const auto& [value, most, nearest] : kCases) {
        std::vector<double> found;
        for (const RateCount& r0 : distribution.Nearest(value, most)) found.push_back(r0.value);
        EXPECT_EQ(found, nearest) << value << ", at most " << most;
    }
    EXPECT_EQ(distribution.Nearest(21, 1).front().life_tables, 2);
    const RecordSet empty = RecordsOf({});
    EXPECT_TRUE(RateDistribution(empty, Rate::kR0).Nearest(1, 10).empty());
}

}  // namespace
}  // namespace korvex
