// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "a5/rate.h"
#include "a5/selection.h"
#include "a5/specific_rate_result.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// An A5 analysis's report names: the data file's path less the producing
// tool's own ending of this many code points (see OutputBaseNameFor).
inline constexpr int kA5NameCut = 31;

// The sum C over the different compositions of all samples, and the numbers
// of different R0s and lambdas, do not depend on the rate or the specific
// value: the first analysis of a read computes them, the later ones of the
// same read, of either rate, take them from here.
struct SharedSums {
    std::optional<double> bootstrap_sum;
    std::optional<DifferentValues> different_values;
};

// Selection by the rate, the compositions of all samples (unless `sums` has
// them) and grouping: all that the reports of one specific R0 or lambda say.
// Writes nothing.
SpecificRateResult AnalyseSpecificRate(const RecordSet& records, SpecificRate specific,
                                       SharedSums& sums, Progress& progress);

// Counts what `sums` lacks of what the analyses of one read share, as the
// first analysis would: a front end that has time between the read and the
// first analysis (the page, while it shows the file) does it then, and the
// analysis finds them done. Throws as AnalyseSpecificRate does.
void PrepareSharedSums(const RecordSet& records, SharedSums& sums, Progress& progress);

// The reports' path less their endings, for a data file and a specific R0 or
// lambda: "<base>_R0 2.25" or "<base>_Lambda 1.0523".
std::string SpecificRateReportBase(const std::string& data_file_path, SpecificRate specific);

// The message that ends an analysis: the run time and what the selection
// found.
std::string SpecificRateFinalMessage(const SpecificRateResult& result, std::int64_t run_seconds);

}  // namespace korvex
