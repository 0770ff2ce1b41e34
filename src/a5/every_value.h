// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "a5/rate.h"
#include "a5/specific_rate_analysis.h"
#include "a5/specific_rate_result.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"
#include "common/rank.h"

namespace korvex {

// One value of a rate, with what the analysis of that value alone finds.
struct ValueRow {
    double value = 0;                        // 0 and -0 are one value, written 0
    std::int32_t observed_count = 0;         // S: the life tables with the value
    std::int32_t different_life_tables = 0;  // the different compositions among them
    double specific_sum = 0;                 // D: their coefficients, in sample order
};

// The analysis of every value of one rate in one pass: observed against
// expected across the whole distribution. Each row's figures are those that
// AnalyseSpecificRate gives for its value alone, to the bit.
struct EveryValueTable {
    Rate rate = Rate::kR0;
    std::int32_t bootstrap_samples = 0;  // B
    std::int32_t sample_size = 0;        // n
    double all_compositions_sum = 0;     // A = n^n
    double bootstrap_sum = 0;            // C
    std::vector<ValueRow> rows;          // every different value, ascending

    // Compositions met with more than one value of the rate. The producing
    // tool computes a life table's rates from its composition alone, so
    // there should be none: each one breaks the identities below.
    std::int32_t compositions_with_several_values = 0;
    // The sums over the rows, in ascending order of value, rounded once.
    // With one value per composition, S sums to B, D to C and H to B (D and
    // H up to the rounding of each row's figures).
    std::int64_t observed_sum = 0;
    double specific_sum = 0;
    double expected_sum = 0;

    // E to H of the row's value, as the analysis of that value gives them.
    SummaryFigures FiguresOf(const ValueRow& row) const;
    // The value at a rank (0 to 1) of all B values in ascending order, by the
    // program's rank rule; the table must have a row.
    double ValueAtRank(Rank rank) const;
};

// Every value of each rate asked for, in one pass over the samples that also
// counts C (or takes it from `sums`, which it fills when it lacks it; with
// both rates it fills the counts of different values too). In the order of
// `rates`. Throws as AnalyseSpecificRate does.
std::vector<EveryValueTable> AnalyseEveryValue(const RecordSet& records,
                                               const std::vector<Rate>& rates, SharedSums& sums,
                                               Progress& progress);

}  // namespace korvex
