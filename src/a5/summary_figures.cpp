// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/specific_rate_result.h"
#include "common/multinomial.h"

namespace korvex {

SummaryFigures ComputeSummaryFigures(const RecordSet& records, const SpecificRateResult& result) {
    SummaryFigures figures;
    figures.bootstrap_samples = records.sample_count();
    figures.sample_size = records.sample_size();
    figures.observed_count = result.selection.size();
    figures.different_life_tables = static_cast<double>(result.grouping.groups.size());
    figures.all_compositions_sum = OrderedSampleCount(records.sample_size());
    figures.bootstrap_sum = result.bootstrap_sum;
    figures.specific_sum = result.grouping.coefficient_sum;
    figures.probability_of_bootstrap = figures.bootstrap_sum / figures.all_compositions_sum;
    figures.probability_among_all = figures.specific_sum / figures.all_compositions_sum;
    // Without a single sample there is no probability and no expected count.
    figures.probability_within_bootstrap =
        figures.bootstrap_sum == 0 ? 0 : figures.specific_sum / figures.bootstrap_sum;
    figures.expected_count = figures.probability_within_bootstrap * figures.bootstrap_samples;
    return figures;
}

}  // namespace korvex
