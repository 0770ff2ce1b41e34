// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "a5/specific_r0_result.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// An A5 analysis's report names: the data file's path less the producing
// tool's own ending of this many code points (see OutputBaseNameFor).
inline constexpr int kA5NameCut = 31;

// The sum C over the different compositions of all samples, and the number
// of different lambdas, do not depend on the specific R0: the first analysis
// of a read computes them, the later ones of the same read take them from
// here.
struct SharedSums {
    std::optional<double> bootstrap_sum;
    std::optional<std::int32_t> different_lambda_count;
};

// Selection, the compositions of all samples (unless `sums` has them) and
// grouping: all that the reports of one specific R0 say. Writes nothing.
SpecificR0Result AnalyseSpecificR0(const RecordSet& records, double specific_r0, SharedSums& sums,
                                   Progress& progress);

// The reports' path less their endings, for a data file and a specific R0.
std::string SpecificR0ReportBase(const std::string& data_file_path, double specific_r0);

// The message that ends an analysis: the run time and what the selection
// found.
std::string SpecificR0FinalMessage(const SpecificR0Result& result, std::int64_t run_seconds);

}  // namespace korvex
