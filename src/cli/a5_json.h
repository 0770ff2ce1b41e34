// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "a5/summary_figures.h"
#include "bootstrap/record_set.h"

namespace korvex::cli {

// One analysis of `korvex-cli a5 --json`, as it goes into the document.
struct AnalysisEntry {
    std::optional<double> rank;  // the rank that chose the specific R0
    double specific_r0 = 0;
    std::int64_t selected = 0;               // S
    std::int64_t different_life_tables = 0;  // among the S
    SummaryFigures figures;
    std::vector<std::string> reports;  // every file the analysis wrote, in order
};

// The one JSON document of `korvex-cli a5 --json`: the file, B and n, then one
// object per analysis with the specific R0 (and the rank that chose it), S,
// the different life tables, A and C to H of the summary, the observed count
// and the reports written (CSV and pictures among them). Every number reads
// back to the same double.
std::string A5JsonDocument(const RecordSet& records, const std::vector<AnalysisEntry>& entries);

}  // namespace korvex::cli
