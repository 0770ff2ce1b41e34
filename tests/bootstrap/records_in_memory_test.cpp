// SPDX-License-Identifier: GPL-3.0-or-later
// A record set made from compositions in memory: each sample draws its
// individuals as counted, in either layout of the table, with its rates, and
// a table that no bootstrap could make is refused with a message that says
// why.

#include "bootstrap/records_in_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bootstrap/composition.h"
#include "common/errors.h"

namespace korvex {
namespace {

// Three samples of n = 4: how often individuals 1..4 were drawn, by rows.
const std::vector<std::int32_t> kRows = {
    1, 1, 1, 1,  //
    0, 2, 0, 2,  //
    4, 0, 0, 0,  //
};
// Sample 3 has R0 -0.0. The sign-bit check below can then show that the values are copied exactly.
const std::vector<double> kR0s = {1.5, 2.25, -0.0};
const std::vector<double> kLambdas = {1.01, 1.02, 0};

// Turns row-major counts, with (sample s, individual i) at s*n+i, into column-major ones at
// i*samples+s. That is the other layout a CompositionTable describes through its two steps.
std::vector<std::int32_t> Columns(const std::vector<std::int32_t>& rows, int samples, int n) {
    std::vector<std::int32_t> columns(rows.size());
    for (int s = 0; s < samples; ++s) {
        for (int i = 0; i < n; ++i)
            columns[static_cast<std::size_t>(i * samples + s)] =
                rows[static_cast<std::size_t>(s * n + i)];
    }
    return columns;
}

TEST(RecordsInMemory, EachSampleDrawsItsIndividualsAsCounted) {
    const std::vector<std::int32_t> columns = Columns(kRows, 3, 4);
    // In rows, the next sample lies n = 4 entries further on and the next individual 1 entry
    // further.
    const CompositionTable by_rows{.samples = 3,
                                   .sample_size = 4,
                                   .counts = kRows.data(),
                                   .sample_step = 4,
                                   .individual_step = 1,
                                   .r0s = kR0s.data(),
                                   .lambdas = kLambdas.data()};
    // In columns, the next sample is 1 entry further and the next individual 3 entries further,
    // one per sample.
    const CompositionTable by_columns{.samples = 3,
                                      .sample_size = 4,
                                      .counts = columns.data(),
                                      .sample_step = 1,
                                      .individual_step = 3,
                                      .r0s = kR0s.data(),
                                      .lambdas = kLambdas.data()};
    // Each sample lists individual i as many times as its count, in ascending order. Counts {0, 2,
    // 0, 2} give {2, 2, 4, 4}, and {4, 0, 0, 0} gives {1, 1, 1, 1}.
    const std::vector<std::vector<std::int16_t>> kDrawn = {
        {1, 2, 3, 4}, {2, 2, 4, 4}, {1, 1, 1, 1}};
    for (const CompositionTable& table : {by_rows, by_columns}) {
        const RecordSet records = RecordSetFromCompositions(table);
        ASSERT_EQ(records.sample_count(), 3);
        ASSERT_EQ(records.sample_size(), 4);
        EXPECT_EQ(records.path(), "");
        for (std::int32_t s = 1; s <= 3; ++s) {
            const auto& drawn = kDrawn[static_cast<std::size_t>(s - 1)];
            for (std::int32_t p = 1; p <= 4; ++p) {
                EXPECT_EQ(records.individual(s, p), drawn[static_cast<std::size_t>(p - 1)])
                    << "sample " << s << ", position " << p;
            }
            // CountComposition turns the drawn individuals back into counts, which must match the
            // table's row for that sample.
            Composition counts{};
            CountComposition(records, s, counts);
            for (std::int32_t i = 1; i <= 4; ++i) {
                EXPECT_EQ(counts[static_cast<std::size_t>(i - 1)],
                          kRows[static_cast<std::size_t>((s - 1) * 4 + i - 1)]);
            }
            EXPECT_EQ(records.r0(s), kR0s[static_cast<std::size_t>(s - 1)]);
            EXPECT_EQ(records.lambda(s), kLambdas[static_cast<std::size_t>(s - 1)]);
        }
        // -0.0 compares equal to 0.0, so only signbit shows that the sign survived.
        EXPECT_TRUE(std::signbit(records.r0(3))) << "the values are kept to the bit";
    }
}

TEST(RecordsInMemory, WithoutLambdasEveryLambdaIsZero) {
    // lambdas is left out, and so is individual_step. The rows layout still loads.
    const RecordSet records = RecordSetFromCompositions({.samples = 3,
                                                         .sample_size = 4,
                                                         .counts = kRows.data(),
                                                         .sample_step = 4,
                                                         .r0s = kR0s.data()});
    for (std::int32_t s = 1; s <= 3; ++s) EXPECT_EQ(records.lambda(s), 0.0);
}

TEST(RecordsInMemory, AtTheLimitsAndBeyond) {
    // The sample limit is lowered to 2, while n keeps its ceiling of 72.
    const RecordLimits limits{.most_individuals = 72, .most_samples = 2};
    // Every count is 1, so each sample draws each of individuals 1 to 72 once. Sample 2's position
    // 72 is then individual 72. The vectors hold three samples' worth, one more than the table
    // uses.
    std::vector<std::int32_t> ones(72 * 3, 1);
    const std::vector<double> r0s(3, 1.0);
    const CompositionTable two{.samples = 2,
                               .sample_size = 72,
                               .counts = ones.data(),
                               .sample_step = 72,
                               .r0s = r0s.data()};
    const RecordSet records = RecordSetFromCompositions(two, limits);
    EXPECT_EQ(records.individual(2, 72), 72);

    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::int32_t samples;
        std::int32_t sample_size;
        std::vector<std::int32_t> counts;  // by rows
        std::vector<double> r0s;
        std::vector<double> lambdas;
        std::string message;
    };
    // Each case breaks one rule, and the message fragment must name the sample, individual or
    // count at fault. "too many draws" totals 4 against n = 3, and "too few draws" gives sample 2
    // a total of 2.
    const std::vector<Case> kCases = {
        {"B above the limit", 3, 1, {1, 1, 1}, {1, 1, 1}, {}, "from 0 to 2 samples, not 3."},
        {"n of 0", 1, 0, {}, {1}, {}, "from 1 to 72 individuals, not 0."},
        {"n above 72",
         1,
         73,
         std::vector<std::int32_t>(73, 1),
         {1},
         {},
         "from 1 to 72 individuals, not 73."},
        {"a negative count",
         2,
         3,
         {1, 1, 1, 2, -1, 2},
         {1, 1},
         {},
         "sample 2 draws individual 2 -1 times"},
        {"too many draws", 1, 3, {1, 3, 0}, {1}, {}, "sample 1 draws individual 2 3 times"},
        {"too few draws",
         2,
         3,
         {1, 1, 1, 1, 1, 0},
         {1, 1},
         {},
         "sample 2 draws 2 individuals in all, not n = 3."},
        {"an R0 that is no number",
         2,
         1,
         {1, 1},
         {1, kNaN},
         {},
         "The R0 of bootstrap sample 2 is not a finite number."},
        {"an infinite lambda",
         1,
         1,
         {1},
         {1},
         {kInfinity},
         "The lambda of bootstrap sample 1 is not a finite number."},
    };
    for (const Case& c : kCases) {
        // sample_step equals n, the rows layout. lambdas stays null when a case gives none, so the
        // no-lambda path is exercised too.
        const CompositionTable table{.samples = c.samples,
                                     .sample_size = c.sample_size,
                                     .counts = c.counts.data(),
                                     .sample_step = c.sample_size,
                                     .r0s = c.r0s.data(),
                                     .lambdas = c.lambdas.empty() ? nullptr : c.lambdas.data()};
        // Only AnalysisError is caught. Any other exception escapes and fails the test.
        try {
            RecordSetFromCompositions(table, limits);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AnalysisError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace korvex
