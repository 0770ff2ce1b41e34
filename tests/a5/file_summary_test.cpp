// SPDX-License-Identifier: GPL-3.0-or-later
// A file's summary as korvex-cli prints it and the page shows it.

#include "a5/file_summary.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// R0s 1..b, each lambda 1 + R0 / 100, but every fourth lambda the same 1.5.
RecordSet RecordsOf(std::int32_t b) {
    // Only rates are set; no individuals are stored for the 3-individual samples.
    RecordSet records;
    records.Resize(b, 3);
    records.set_path("cohort.txt");
    for (std::int32_t s = 1; s <= b; ++s) {
        records.rate(Rate::kR0, s) = s;
        // With b = 40, ten samples have lambda 1.5, and the other 30 have lambdas from 1.01 to
        // 1.39, giving 31 different lambdas.
        records.rate(Rate::kLambda, s) = s % 4 == 0 ? 1.5 : 1 + s / 100.0;
    }
    return records;
}

FileSummary SummaryOf(const RecordSet& records) {
    const RateDistribution r0s(records, Rate::kR0);
    const RateDistribution lambdas(records, Rate::kLambda);
    return SummariseFile(records, CountDifferentValues(records), {&r0s, &lambdas});
}

TEST(FileSummary, SaysWhatKorvexCliPrints) {
    const FileSummary summary = SummaryOf(RecordsOf(40));
    EXPECT_EQ(FileSummaryText(summary, Rate::kR0),
              "File: cohort.txt\n"
              "Bootstrap life tables (B): 40\n"
              "Sample size (n): 3\n"
              "Different R0s: 40\n"
              "Different lambdas: 31\n"
              "Smallest R0: 1 (1 life table)\n"
              "Largest R0: 40 (1 life table)\n"
              "R0 at rank 0.025: 2 (1 life table)\n"
              "R0 at rank 0.5: 21 (1 life table)\n"
              "R0 at rank 0.975: 40 (1 life table)\n");
    // Only the lines from "Smallest" on are compared; the 21st smallest lambda is 1.27, since 6
    // multiples of 4 fall below 27.
    EXPECT_EQ(FileSummaryText(summary, Rate::kLambda)
                  .substr(FileSummaryText(summary, Rate::kLambda).find("Smallest")),
              "Smallest lambda: 1.01 (1 life table)\n"
              "Largest lambda: 1.5 (10 life tables)\n"
              "lambda at rank 0.025: 1.02 (1 life table)\n"
              "lambda at rank 0.5: 1.27 (1 life table)\n"
              "lambda at rank 0.975: 1.5 (10 life tables)\n");
}

TEST(FileSummary, GivesThe95PercentInterval) {
    const FileSummary summary = SummaryOf(RecordsOf(40));
    const RateSummary& r0s = summary.of(Rate::kR0);
    // The interval ends are optional, so both are asserted present before they are read.
    ASSERT_TRUE(r0s.interval_low() && r0s.interval_high());
    EXPECT_EQ(r0s.interval_low()->value, 2);
    EXPECT_EQ(r0s.interval_high()->value, 40);
    // at_ranks[1] is rank 0.5, found at position 21 of 40.
    EXPECT_EQ(r0s.at_ranks[1].position, 21);
    EXPECT_EQ(PercentileIntervalText(r0s),
              "95 % of the bootstrap R0s lie between 2 and 40 (ranks 0.025 and 0.975)");
    EXPECT_EQ(PercentileIntervalText(summary.of(Rate::kLambda)),
              "95 % of the bootstrap lambdas lie between 1.02 and 1.5 (ranks 0.025 and 0.975)");
}

TEST(FileSummary, AFileWithoutLifeTablesHasNoValues) {
    // With no life tables, no value exists, so there is no smallest value, no interval, and the
    // interval text is empty.
    const FileSummary summary = SummaryOf(RecordsOf(0));
    EXPECT_FALSE(summary.of(Rate::kLambda).smallest);
    EXPECT_FALSE(summary.of(Rate::kLambda).interval_low());
    EXPECT_EQ(PercentileIntervalText(summary.of(Rate::kR0)), "");
    EXPECT_EQ(FileSummaryText(summary, Rate::kLambda),
              "File: cohort.txt\n"
              "Bootstrap life tables (B): 0\n"
              "Sample size (n): 3\n"
              "Different R0s: 0\n"
              "Different lambdas: 0\n"
              "The file holds no bootstrap life table, so no lambda.\n");
}

}  // namespace
}  // namespace korvex
