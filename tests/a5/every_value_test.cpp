// SPDX-License-Identifier: GPL-3.0-or-later
// The pass over every value of a rate, held to the analysis of each value
// alone, and the identities that its sums obey.

#include "korvex/every_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "korvex/record_file.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;

std::string RateName(Rate rate) {
    return std::string(DescriptionOf(rate).name);
}

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The row's figures against AnalyseSpecificRate at its value alone, bit for bit.
void ExpectSameAsAlone(const RecordSet& records, const EveryValueTable& table,
                       const ValueRow& row) {
    SCOPED_TRACE(RateName(table.rate) + " " + std::to_string(row.value));
    NoProgress quiet;
    SharedSums sums;
    const SpecificRateResult alone =
        AnalyseSpecificRate(records, {.rate = table.rate, .value = row.value}, sums, quiet);
    const SummaryFigures expected = alone.figures;
    const SummaryFigures figures = table.FiguresOf(row);
    EXPECT_EQ(row.observed_count, alone.selection.size());
    EXPECT_EQ(row.different_life_tables, static_cast<std::int32_t>(alone.grouping.groups.size()));
    EXPECT_EQ(Bits(row.specific_sum), Bits(alone.grouping.coefficient_sum));
    EXPECT_EQ(Bits(table.bootstrap_sum), Bits(alone.bootstrap_sum));
    for (const auto& [name, mine, theirs] :
         {std::tuple{"A", figures.all_compositions_sum, expected.all_compositions_sum},
          {"E", figures.probability_of_bootstrap, expected.probability_of_bootstrap},
          {"F", figures.probability_among_all, expected.probability_among_all},
          {"G", figures.probability_within_bootstrap, expected.probability_within_bootstrap},
          {"H", figures.expected_count, expected.expected_count},
          {"S", figures.observed_count, expected.observed_count},
          {"B", figures.bootstrap_samples, expected.bootstrap_samples}}) {
        EXPECT_EQ(Bits(mine), Bits(theirs)) << name;
    }
}

// Every value of both rates, in one pass.
std::vector<EveryValueTable> EveryValue(const RecordSet& records) {
    NoProgress quiet;
    SharedSums sums;
    return AnalyseEveryValue(records, {Rate::kR0, Rate::kLambda}, sums, quiet);
}

void ExpectAscendingAndWhole(const EveryValueTable& table, std::int32_t samples) {
    std::int64_t observed = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(table.rows[i - 1].value, table.rows[i].value);
        }
        observed += table.rows[i].observed_count;
    }
    EXPECT_EQ(observed, samples);
    EXPECT_EQ(table.observed_sum, samples);
}

TEST(EveryValueTest, EveryRowOfTheExampleIsTheAnalysisOfItsValueAlone) {
    NoProgress quiet;
    const RecordSet records = ReadRecordFile(
        std::string(KORVEX_EXAMPLES) + "/cohort20_Bootstrap samples (file11).txt", {}, quiet);
    const std::vector<EveryValueTable> tables = EveryValue(records);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].rows.size(), 60u);
    for (const EveryValueTable& table : tables) {
        ExpectAscendingAndWhole(table, records.sample_count());
        for (const ValueRow& row : table.rows) ExpectSameAsAlone(records, table, row);
        EXPECT_EQ(table.compositions_with_several_values, 0);
    }
}

TEST(EveryValueTest, SampledRowsOfAGeneratedFileAreTheAnalysesOfTheirValuesAlone) {
    const TempDir dir;
    const std::string generated = (dir.path() / "generated.txt").string();
    testing::WriteGeneratedFile(generated, 100'000, 40, 30);
    NoProgress quiet;
    const RecordSet records = ReadRecordFile(generated, {}, quiet);
    for (const EveryValueTable& table : EveryValue(records)) {
        ExpectAscendingAndWhole(table, records.sample_count());
        // Both ends, the ranks users pick, the middle and a spread between.
        std::set<double> values = {table.rows.front().value, table.rows.back().value,
                                   table.ValueAtRank({25, 1000}), table.ValueAtRank({975, 1000}),
                                   table.ValueAtRank({1, 2})};
        const std::size_t step = std::max<std::size_t>(1, table.rows.size() / 25);
        for (std::size_t i = 0; i < table.rows.size(); i += step)
            values.insert(table.rows[i].value);
        std::size_t checked = 0;
        for (const ValueRow& row : table.rows) {
            if (values.count(row.value) == 0) continue;
            ExpectSameAsAlone(records, table, row);
            ++checked;
        }
        EXPECT_EQ(checked, values.size());
    }
}

// A record file of every composition of n draws from n individuals, each
// once, in an order that is not that of the enumeration. R0 and lambda
// depend on the composition alone, R0 with many compositions to a value.
std::string EveryCompositionFile(int n) {
    std::vector<std::vector<int>> compositions;
    std::vector<int> counts(static_cast<std::size_t>(n), 0);
    // Every way to put n draws on n individuals, one count after another.
    const auto fill = [&](auto&& self, int individual, int left) -> void {
        if (individual == n - 1) {
            counts[static_cast<std::size_t>(individual)] = left;
            compositions.push_back(counts);
            return;
        }
        for (int c = 0; c <= left; ++c) {
            counts[static_cast<std::size_t>(individual)] = c;
            self(self, individual + 1, left - c);
        }
    };
    fill(fill, 0, n);
    std::vector<RecordSample> samples;
    for (std::size_t k = 0; k < compositions.size(); ++k) {
        const std::vector<int>& composition = compositions[(k * 7919) % compositions.size()];
        RecordSample sample;
        long offspring = 0;
        long squares = 0;
        // The draws from the last individual to the first: an order of its own.
        for (int i = n; i >= 1; --i) {
            const int c = composition[static_cast<std::size_t>(i - 1)];
            for (int draw = 0; draw < c; ++draw) sample.individuals.push_back(i);
            offspring += (i % 3) * c;
            squares += static_cast<long>(i) * i * c;
        }
        sample.r0 = std::to_string(offspring) + ".25";
        sample.lambda = "1." + std::to_string(squares);
        samples.push_back(sample);
    }
    return RecordFileText(samples);
}

TEST(EveryValueTest, OnEveryCompositionOnceTheSumsAreBAndC) {
    for (const int n : {5, 6, 7}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const TempDir dir;
        NoProgress quiet;
        const RecordSet records =
            ReadRecordFile(dir.Write("every.txt", EveryCompositionFile(n)), {}, quiet);
        for (const EveryValueTable& table : EveryValue(records)) {
            SCOPED_TRACE(RateName(table.rate));
            const double b = records.sample_count();
            // C is n^n; every coefficient and every partial sum is a whole
            // number below 2^53, so S and D add up exactly.
            EXPECT_EQ(table.bootstrap_sum, std::pow(n, n));
            EXPECT_EQ(table.bootstrap_sum, table.all_compositions_sum);
            EXPECT_EQ(table.observed_sum, records.sample_count());
            EXPECT_EQ(table.specific_sum, table.bootstrap_sum);
            EXPECT_EQ(table.compositions_with_several_values, 0);
            // Each H = (D / C) x B is rounded twice, so their exact sum is B
            // within 2 units of rounding (2^-53) of B, and the sum is rounded
            // once more.
            EXPECT_LE(std::fabs(table.expected_sum - b), 3 * std::ldexp(b, -53));
            for (const ValueRow& row : table.rows) {
                if (row.value == table.rows.front().value || row.value == table.rows.back().value ||
                    row.value == table.ValueAtRank({1, 2})) {
                    ExpectSameAsAlone(records, table, row);
                }
            }
        }
    }
}

TEST(EveryValueTest, ACompositionUnderTwoR0sBreaksTheSums) {
    NoProgress quiet;
    const RecordSet records =
        ReadRecordFile(testing::DataFile("shared_composition.txt"), {}, quiet);
    const std::vector<EveryValueTable> tables = EveryValue(records);
    const EveryValueTable& r0s = tables[0];
    const EveryValueTable& lambdas = tables[1];
    // Samples 1, 3, 5 and 7 share a composition (coefficient 24) under the
    // R0s 1.5 and 1.75; sample 8's composition has coefficient 4, sample 2's
    // 12 and sample 4's 1: C = 41.
    EXPECT_EQ(r0s.bootstrap_sum, 41);
    EXPECT_EQ(r0s.compositions_with_several_values, 1);
    ASSERT_EQ(r0s.rows.size(), 4u);
    const ValueRow& shared = r0s.rows[3];
    EXPECT_EQ(shared.value, 1.75);
    EXPECT_EQ(shared.observed_count, 3);
    EXPECT_EQ(shared.different_life_tables, 2);
    EXPECT_EQ(shared.specific_sum, 28);
    EXPECT_EQ(r0s.specific_sum, 65);  // 24 counted under both R0s
    EXPECT_EQ(r0s.observed_sum, 8);   // S adds up whatever the compositions
    EXPECT_NE(r0s.expected_sum, 8);
    for (const EveryValueTable& table : tables) {
        for (const ValueRow& row : table.rows) ExpectSameAsAlone(records, table, row);
    }
    // Each composition has one lambda: those sums hold.
    EXPECT_EQ(lambdas.compositions_with_several_values, 0);
    EXPECT_EQ(lambdas.specific_sum, 41);
    EXPECT_EQ(lambdas.expected_sum, 8);
}

TEST(EveryValueTest, CountsOfSeveralValuesAndSharedSums) {
    // One composition under three R0s, another under two, a third under one,
    // and 0 and -0 as one value.
    const std::vector<RecordSample> samples = {
        {{1, 2, 3}, "1", "1.1"}, {{3, 2, 1}, "2", "1.1"}, {{2, 3, 1}, "3", "1.1"},
        {{1, 1, 2}, "1", "1.2"}, {{2, 1, 1}, "2", "1.2"}, {{1, 2, 1}, "2", "1.2"},
        {{3, 3, 3}, "0", "0"},   {{3, 3, 3}, "-0", "-0"},
    };
    const TempDir dir;
    NoProgress quiet;
    const RecordSet records =
        ReadRecordFile(dir.Write("several.txt", RecordFileText(samples)), {}, quiet);
    SharedSums sums;
    const std::vector<EveryValueTable> tables =
        AnalyseEveryValue(records, {Rate::kLambda, Rate::kR0}, sums, quiet);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].rate, Rate::kLambda);
    EXPECT_EQ(tables[1].compositions_with_several_values, 2);
    EXPECT_EQ(tables[0].compositions_with_several_values, 0);
    ASSERT_EQ(tables[1].rows.size(), 4u);
    EXPECT_EQ(Bits(tables[1].rows[0].value), Bits(0.0));
    EXPECT_EQ(tables[1].rows[0].observed_count, 2);
    // C for the analyses after the pass, and both counts of different values.
    ASSERT_TRUE(sums.bootstrap_sum && sums.different_values);
    EXPECT_EQ(*sums.bootstrap_sum, 6 + 3 + 1);
    EXPECT_EQ(sums.different_values->of(Rate::kR0), 4);
    EXPECT_EQ(sums.different_values->of(Rate::kLambda), 3);
    for (const EveryValueTable& table : tables) {
        for (const ValueRow& row : table.rows) ExpectSameAsAlone(records, table, row);
    }
}

// A table of more rows than one block of text, made by two threads: every
// row in its place, every number read back to its double.
TEST(EveryValueTest, ATableOfManyRowsIsWrittenInOrder) {
    EveryValueTable table;
    table.bootstrap_samples = 250'000;
    table.sample_size = 72;
    table.all_compositions_sum = 1e133;
    table.bootstrap_sum = 3.7e100;
    for (int k = 0; k < 250'000; ++k) {
        table.rows.push_back({.value = 1 + k * 1e-6 + k * 1e-17,
                              .observed_count = 1 + k % 3,
                              .different_life_tables = 1 + k % 2,
                              .specific_sum = 1.1e95 * (1 + k % 977)});
    }
    const TempDir dir;
    const std::string path = WriteEveryValueCsv(table, (dir.path() / "many.csv").string());
    std::istringstream lines(testing::ReadFile(path));
    std::string line;
    std::getline(lines, line);
    std::size_t row = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(row, table.rows.size());
        ASSERT_TRUE(line.ends_with('\r'));
        line.pop_back();
        std::vector<double> read;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) {
            double value = 0;
            std::from_chars(field.data(), field.data() + field.size(), value);
            read.push_back(value);
        }
        const ValueRow& expected = table.rows[row];
        const SummaryFigures figures = table.FiguresOf(expected);
        ASSERT_EQ(read, (std::vector<double>{expected.value, double(expected.observed_count),
                                             double(expected.different_life_tables),
                                             expected.specific_sum, figures.probability_among_all,
                                             figures.probability_within_bootstrap,
                                             figures.expected_count}))
            << "row " << row;
        ++row;
    }
    EXPECT_EQ(row, table.rows.size());
}

TEST(EveryValueTest, AFileWithoutSamplesHasNoRows) {
    const TempDir dir;
    NoProgress quiet;
    const RecordSet records = ReadRecordFile(
        dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 5)), {},
        quiet);
    for (const EveryValueTable& table : EveryValue(records)) {
        EXPECT_TRUE(table.rows.empty());
        EXPECT_EQ(table.observed_sum, 0);
        EXPECT_EQ(table.expected_sum, 0);
        EXPECT_NE(EveryValueSummary(table).find(": 0 different"), std::string::npos);
    }
}

}  // namespace
}  // namespace korvex
