// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "a5/grouping.h"
#include "a5/selection.h"

namespace korvex {

// The figures of an A5 summary, named by what they are; the summary report
// labels them with the letters in the comments. The report, korvex-cli's JSON
// and CSV and the page all take them from here, so they cannot disagree.
struct SummaryFigures {
    double bootstrap_samples = 0;      // B
    double sample_size = 0;            // n, individuals drawn per sample
    double observed_count = 0;         // S: life tables with the specific R0
    double different_life_tables = 0;  // different compositions among them
    double all_compositions_sum = 0;   // A = n^n: every composition's coefficient once
    double bootstrap_sum = 0;  // C: the coefficients of the different compositions of all samples
    double specific_sum =
        0;  // D: the coefficients of the different life tables with the specific R0
    double probability_of_bootstrap = 0;      // E = C/A
    double probability_among_all = 0;         // F = D/A: of the specific R0 among all compositions
    double probability_within_bootstrap = 0;  // G = D/C: of the specific R0 in this bootstrap
    double expected_count = 0;                // H = G*B
};

// All that the analysis of one specific R0 finds.
struct SpecificR0Result {
    double specific_r0 = 0;
    Selection selection;  // the life tables with the specific R0, and those with R0 = 0
    std::int32_t different_lambda_count = 0;  // among all samples
    double bootstrap_sum = 0;                 // C, over the different compositions of all samples
    Grouping grouping;  // the different life tables with the specific R0, and D
    SummaryFigures figures;
};

SummaryFigures ComputeSummaryFigures(const RecordSet& records, const SpecificR0Result& result);

}  // namespace korvex
