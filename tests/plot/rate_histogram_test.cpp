// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram behind korvex-cli's pictures: its bins, the bin marked for the
// specific R0 or lambda and the texts written on it (the pictures: the SVG
// and PNG tests).

#include "plot/rate_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <tuple>

#include "plot/plot_records.h"

namespace korvex::plot {
namespace {

// Sums the life tables over all bins in 64 bits, so a test can check that every R0 was counted in
// exactly one bin.
std::int64_t Total(const RateHistogram& histogram) {
    return std::accumulate(
        histogram.bins.begin(), histogram.bins.end(), std::int64_t{0},
        [](std::int64_t sum, const HistogramBin& bin) { return sum + bin.life_tables; });
}

// Each case checks five things: the bin count lies between its bounds, no R0 is lost or counted
// twice, neighbouring bins share an edge, the bins span the smallest and largest R0, and a bin is
// marked. A single R0 gives exactly one bin, two distinct R0s give exactly two, and wide spreads
// give 10 to 61.
TEST(RateHistogram, BinsCoverEveryLifeTableSideBySide) {
    // Columns: R0s, fewest bins, most bins.
    const std::tuple<std::vector<double>, std::size_t, std::size_t> kCases[] = {
        {{2.5}, 1, 1},
        {{1, 2}, 2, 2},
        {{0, 0, 0, 1, 1, 2, 30}, 10, 61},
        {Steps({{0, 3}, {45, 16}, {68, 19}, {90, 30}, {170, 40}, {300, 12}, {579, 1}}, 20), 10, 61},
        {{-3.5, -1, 0.001, 7.25, 1e3}, 10, 61},
        {{1.000001, 1.000002, 1.000003}, 3, 3},
    };
    for (const auto& [r0s, fewest, most] : kCases) {
        const RecordSet records = RecordsOf(r0s);
        // The specific value is the first R0, so it always lies inside the bins; the observed and
        // expected counts only feed the notes.
        const RateHistogram histogram = MakeRateHistogram(RateDistribution(records, Rate::kR0), 1,
                                                          {r0s.front(), 1, 1.5}, "/data/x.txt");
        SCOPED_TRACE(::testing::PrintToString(r0s));
        EXPECT_GE(histogram.bins.size(), fewest);
        EXPECT_LE(histogram.bins.size(), most);
        EXPECT_EQ(Total(histogram), static_cast<std::int64_t>(r0s.size()));
        // The bins must be contiguous, with no gap or overlap: each low equals the previous high
        // exactly, not just nearly.
        for (std::size_t i = 1; i < histogram.bins.size(); ++i) {
            EXPECT_EQ(histogram.bins[i].low, histogram.bins[i - 1].high);
        }
        EXPECT_LE(histogram.bins.front().low, *std::min_element(r0s.begin(), r0s.end()));
        EXPECT_GE(histogram.bins.back().high, *std::max_element(r0s.begin(), r0s.end()));
        // This must hold because the specific R0 is r0s.front(), which the bins must contain.
        EXPECT_TRUE(histogram.specific_value_bin.has_value());
    }
}

TEST(RateHistogram, StepsOfOneSizeFillEachBinEvenly) {
    // Every step from 0 to 200/40 once: were bins not whole numbers of steps,
    // some would hold one step more than their neighbours.
    std::vector<std::pair<int, int>> every_step;
    // The R0s are 0/40, 1/40, ... 200/40, each once: 201 life tables spaced one step apart.
    for (int offspring = 0; offspring <= 200; ++offspring) every_step.push_back({offspring, 1});
    const RecordSet records = RecordsOf(Steps(every_step, 40));
    const RateHistogram histogram =
        MakeRateHistogram(RateDistribution(records, Rate::kR0), 40, {}, "x.txt");
    ASSERT_GE(histogram.bins.size(), 10u);
    // Every bin but the last must hold the same count; the last may be cut short by the largest R0
    // and so holds no more.
    for (std::size_t i = 0; i + 1 < histogram.bins.size(); ++i) {
        EXPECT_EQ(histogram.bins[i].life_tables, histogram.bins[0].life_tables) << i;
    }
    EXPECT_LE(histogram.bins.back().life_tables, histogram.bins[0].life_tables);
    // No R0 on an edge: each edge lies half a step from the R0s beside it.
    for (const HistogramBin& bin : histogram.bins) {
        // For example, a first edge at -0.0125 gives steps -0.5, and floor(-0.5) is -1, leaving
        // 0.5: the edge sits midway between -1/40 and 0/40.
        const double steps = bin.low * 40;
        EXPECT_NEAR(steps - std::floor(steps), 0.5, 1e-6) << bin.low;
    }
}

TEST(RateHistogram, MarksTheSpecificR0AndWritesTheCounts) {
    // The R0s are whole quarters: 0.25 twice, 0.5 five times, 0.75 nine times, 1 four times and 3
    // once. That is 21 life tables in all, the B of the subtitle.
    const RecordSet records = RecordsOf(Steps({{1, 2}, {2, 5}, {3, 9}, {4, 4}, {12, 1}}, 4));
    const RateDistribution distribution(records, Rate::kR0);
    // Columns: specific R0, the marked bin's R0s (none: beyond the bins).
    const std::pair<double, std::optional<double>> kCases[] = {
        {0.75, 0.75}, {0.25, 0.25}, {3, 3}, {0.8, 0.8}, {-1, std::nullopt}, {3.2, std::nullopt}};
    for (const auto& [r0, inside] : kCases) {
        const RateHistogram histogram =
            MakeRateHistogram(distribution, 4, {r0, 9, 8.0625}, "/home/ecologist/cohort4_B21.txt");
        // Only the file name goes into the title; the directories of the path are dropped.
        EXPECT_EQ(histogram.title, "Bootstrap R0 distribution of cohort4_B21.txt");
        EXPECT_EQ(histogram.subtitle, "B = 21 bootstrap life tables, n = 4");
        EXPECT_EQ(histogram.notes[1], "Observed count = 9");
        // The expected count is written to four significant figures, and the exact tie 8.0625
        // comes out as 8.062.
        EXPECT_EQ(histogram.notes[2], "Expected count (H) = 8.062");
        if (!inside) {
            EXPECT_FALSE(histogram.specific_value_bin.has_value()) << r0;
            EXPECT_EQ(histogram.notes.back(), "The specific R0 lies beyond the R0s of the file.");
            continue;
        }
        ASSERT_TRUE(histogram.specific_value_bin.has_value()) << r0;
        const HistogramBin& marked = histogram.bins[*histogram.specific_value_bin];
        // A bin holds its low edge but not its high one, so a value on an edge belongs to the bin
        // above it.
        EXPECT_LE(marked.low, *inside);
        EXPECT_GT(marked.high, *inside);
        // A value inside the bins gets three notes (specific value, observed, expected) and no
        // "beyond" note.
        EXPECT_EQ(histogram.notes.size(), 3u);
    }
    const RateHistogram at_three = MakeRateHistogram(distribution, 4, {3, 1, 0.5}, "x.txt");
    // A whole specific value is written without decimals.
    EXPECT_EQ(at_three.notes[0], "Specific R0 = 3");
    EXPECT_EQ(at_three.tallest, 9);  // the R0 0.75 alone holds 9, and no bin holds more
    // The last count tick must reach the tallest bin, so no bar rises above the count axis.
    EXPECT_GE(at_three.count_ticks.back(), 9);
}

TEST(RateHistogram, TextsNameTheRateAndRoundTheLegendsFigures) {
    // The R0s here are 1 (2,500 times) and 2 (500 times), so the tallest bin is 2,500 for either
    // rate.
    const RecordSet records = RecordsOf(Steps({{4, 2500}, {8, 500}}, 4));
    // Columns: rate, specific value, title, axis title, the specific value's note.
    const std::tuple<Rate, double, const char*, const char*, const char*> kCases[] = {
        {Rate::kR0, 1.23456, "Bootstrap R0 distribution of cohort4.txt",
         "R0 (net reproductive rate)", "Specific R0 = 1.235"},
        {Rate::kLambda, 1.01234567, "Bootstrap lambda distribution of cohort4.txt",
         "lambda (finite rate of increase)", "Specific lambda = 1.012"},
    };
    for (const auto& [rate, value, title, axis, specific] : kCases) {
        const RateHistogram histogram =
            MakeRateHistogram(RateDistribution(records, rate), 4, {value, 150000, 55.6596934364929},
                              "/d/cohort4.txt");
        EXPECT_EQ(histogram.title, title);
        EXPECT_EQ(histogram.value_axis_title, axis);
        // Counts of a thousand or more get comma separators, and 55.6596934364929 is rounded to
        // four significant figures, like 1.23456 to 1.235.
        EXPECT_EQ(histogram.notes, (std::vector<std::string>{specific, "Observed count = 150,000",
                                                             "Expected count (H) = 55.66"}));
        // The count axis reaches 2,500 in steps of 500.
        EXPECT_EQ(histogram.count_tick_texts,
                  (std::vector<std::string>{"0", "500", "1,000", "1,500", "2,000", "2,500"}));
        EXPECT_EQ(histogram.count_tick_texts.size(), histogram.count_ticks.size());
    }
    const RateHistogram beyond =
        MakeRateHistogram(RateDistribution(records, Rate::kLambda), 4, {2, 0, 0}, "x.txt");
    // The "beyond" note names the rate in the plural, so it reads "lambdas" for lambda.
    EXPECT_EQ(beyond.notes.back(), "The specific lambda lies beyond the lambdas of the file.");
}

// Building the histogram without a specific value must change only the marking and the notes:
// title, subtitle, bins and both axes stay the same, including for an empty file.
TEST(RateHistogram, TheR0sAloneHaveTheSameBarsAndNothingMarked) {
    // Columns: R0s (n = 4), a specific R0 for the marked picture.
    const std::pair<std::vector<double>, double> kCases[] = {
        {Steps({{1, 2}, {2, 5}, {3, 9}, {4, 4}, {12, 1}}, 4), 0.75},
        {{2.5}, 2.5},
        {{}, 1},
    };
    for (const auto& [r0s, r0] : kCases) {
        const RecordSet records = RecordsOf(r0s);
        const RateDistribution distribution(records, Rate::kR0);
        // This overload takes no specific value, observed count or expected count.
        const RateHistogram alone = MakeRateHistogram(distribution, 4, "/data/cohort4.txt");
        const RateHistogram marked =
            MakeRateHistogram(distribution, 4, {r0, 1, 1}, "/data/cohort4.txt");
        SCOPED_TRACE(::testing::PrintToString(r0s));
        EXPECT_EQ(alone.title, marked.title);
        EXPECT_EQ(alone.subtitle, marked.subtitle);
        EXPECT_EQ(alone.bins, marked.bins);
        EXPECT_EQ(alone.value_ticks, marked.value_ticks);
        EXPECT_EQ(alone.count_ticks, marked.count_ticks);
        EXPECT_FALSE(alone.specific_value_bin.has_value());
        // Only what says the file has no R0s at all.
        EXPECT_EQ(alone.notes.size(), r0s.empty() ? 1u : 0u);
    }
}

// With no life tables there is nothing to bin, so the only note left explains why the picture is
// empty.
TEST(RateHistogram, AFileWithoutLifeTablesHasNoBins) {
    const RecordSet records = RecordsOf({});
    const RateHistogram histogram =
        MakeRateHistogram(RateDistribution(records, Rate::kR0), 5, {1, 0, 0}, "x.txt");
    EXPECT_TRUE(histogram.bins.empty());
    EXPECT_FALSE(histogram.specific_value_bin.has_value());
    EXPECT_EQ(histogram.notes.back(), "The file holds no bootstrap life table.");
}

// (0, 57, 5) gives step 20 and only three ticks, because 60 lies beyond 57; a tick below low, such
// as -0.025, is left out. An empty or reversed range (low >= high) gives no ticks.
TEST(AxisTicks, RoundValuesOneTwoOrFiveTimesAPowerOfTenApart) {
    // Columns: low, high, target, ticks.
    const std::tuple<double, double, int, std::vector<double>> kCases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {-0.025, 28.975, 8, {0, 5, 10, 15, 20, 25}},
        {0, 57, 5, {0, 20, 40}},
        {0.7, 1.3, 6, {0.7, 0.8, 0.9, 1, 1.1, 1.2, 1.3}},
        {1, 1, 5, {}},
        {2, 1, 5, {}},
    };
    for (const auto& [low, high, target, ticks] : kCases) {
        const std::vector<double> made = AxisTicks(low, high, target);
        ASSERT_EQ(made.size(), ticks.size()) << low << " to " << high;
        // Ticks such as 1.1 = 0.7 + 4 × 0.1 are not exact in binary, so each tick is compared
        // within 1e-12.
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(made[i], ticks[i], 1e-12);
    }
}

}  // namespace
}  // namespace korvex::plot
