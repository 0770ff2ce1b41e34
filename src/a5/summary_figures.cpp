// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/summary_figures.h"

#include "common/multinomial.h"

namespace korvex {

SummaryFigures ComputeSummaryFigures(const RecordSet& records, const A5Results& results) {
    SummaryFigures figures;
    figures.b = records.sample_count();
    figures.n = records.sample_size();
    figures.selected = results.selection.size();
    figures.different = static_cast<double>(results.grouping.groups.size());
    figures.a = OrderedSampleCount(records.sample_size());
    figures.c = results.all_coefficient_sum;
    figures.d = results.grouping.coefficient_sum;
    figures.e = figures.c / figures.a;
    figures.f = figures.d / figures.a;
    // Without a single sample there is no probability and no expected count.
    figures.g = figures.c == 0 ? 0 : figures.d / figures.c;
    figures.h = figures.g * figures.b;
    return figures;
}

}  // namespace korvex
