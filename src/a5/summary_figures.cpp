// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/specific_rate_result.h"
#include "common/multinomial.h"

namespace korvex {

// Each probability is a ratio of the coefficient sums. For example, with B = 1000, A = 27, C = 10
// and D = 2: E = 10/27 ≈ 0.370, F = 2/27 ≈ 0.074, G = 2/10 = 0.2 and H = 0.2 × 1000 = 200.
SummaryFigures ComputeSummaryFigures(std::int32_t bootstrap_samples, std::int32_t sample_size,
                                     double all_compositions_sum, std::int64_t observed_count,
                                     std::int64_t different_life_tables, double bootstrap_sum,
                                     double specific_sum) {
    SummaryFigures figures;
    figures.bootstrap_samples = bootstrap_samples;
    figures.sample_size = sample_size;
    // The counts become doubles so that every figure has one type for the report and the exports.
    figures.observed_count = static_cast<double>(observed_count);
    figures.different_life_tables = static_cast<double>(different_life_tables);
    figures.all_compositions_sum = all_compositions_sum;
    figures.bootstrap_sum = bootstrap_sum;
    figures.specific_sum = specific_sum;
    figures.probability_of_bootstrap = figures.bootstrap_sum / figures.all_compositions_sum;
    figures.probability_among_all = figures.specific_sum / figures.all_compositions_sum;
    // Without a single sample there is no probability and no expected count.
    figures.probability_within_bootstrap =
        figures.bootstrap_sum == 0 ? 0 : figures.specific_sum / figures.bootstrap_sum;
    figures.expected_count = figures.probability_within_bootstrap * figures.bootstrap_samples;
    return figures;
}

// Gathers the parts from the record set and result. B is the sample count and n the sample size. A
// is counted here on each call. S is the selection's size, the different count is the number of
// groups, and D is the grouping's coefficient sum.
SummaryFigures ComputeSummaryFigures(const RecordSet& records, const SpecificRateResult& result) {
    return ComputeSummaryFigures(records.sample_count(), records.sample_size(),
                                 OrderedSampleCount(records.sample_size()), result.selection.size(),
                                 static_cast<std::int64_t>(result.grouping.groups.size()),
                                 result.bootstrap_sum, result.grouping.coefficient_sum);
}

}  // namespace korvex
