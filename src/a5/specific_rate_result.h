// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "a5/grouping.h"
#include "a5/rate.h"
#include "a5/selection.h"

namespace korvex {

// The figures of an A5 summary, named by what they are; the summary report
// labels them with the letters in the comments. The report, korvex-cli's JSON
// and CSV and the page all take them from here, so they cannot disagree.
// "The specific value" is the specific R0 or lambda that the analysis selects by.
struct SummaryFigures {
    double bootstrap_samples = 0;      // B
    double sample_size = 0;            // n, individuals drawn per sample
    double observed_count = 0;         // S: life tables with the specific value
    double different_life_tables = 0;  // different compositions among them
    double all_compositions_sum = 0;   // A = n^n: every composition's coefficient once
    double bootstrap_sum = 0;  // C: the coefficients of the different compositions of all samples
    double specific_sum =
        0;  // D: the coefficients of the different life tables with the specific value
    double probability_of_bootstrap = 0;  // E = C/A
    double probability_among_all = 0;     // F = D/A: of the specific value among all compositions
    double probability_within_bootstrap = 0;  // G = D/C: of the specific value in this bootstrap
    double expected_count = 0;                // H = G*B
};

// All that the analysis of one specific R0 or lambda finds.
struct SpecificRateResult {
    SpecificRate specific;  // the rate selected by, and its specific value
    Selection selection;    // the life tables with the specific value, and those with the rate 0
    DifferentValues different_values;  // of both rates, among all samples
    double bootstrap_sum = 0;          // C, over the different compositions of all samples
    Grouping grouping;                 // the different life tables with the specific value, and D
    SummaryFigures figures;
};

SummaryFigures ComputeSummaryFigures(const RecordSet& records, const SpecificRateResult& result);

// The figures from what they are made of: one computation for an analysis of
// one value and for the pass over every value, so that both give the same bits.
// all_compositions_sum is A = OrderedSampleCount(sample_size), counted once
// by a caller that asks for many values.
SummaryFigures ComputeSummaryFigures(std::int32_t bootstrap_samples, std::int32_t sample_size,
                                     double all_compositions_sum, std::int64_t observed_count,
                                     std::int64_t different_life_tables, double bootstrap_sum,
                                     double specific_sum);

}  // namespace korvex
