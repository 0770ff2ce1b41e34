// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvex/specific_r0.h"

namespace korvex::cli {

// One analysis of `korvex-cli a5 --json`, as it goes into the document.
struct AnalysisEntry {
    std::optional<double> rank;  // the rank that chose the specific R0
    SpecificR0Result result;
    std::vector<std::string> reports;  // every file the analysis wrote, in order
};

// The one JSON document of `korvex-cli a5 --json`: the file, B and n, then one
// object per analysis with the specific R0 (and the rank that chose it) and
// each figure of the summary under a name that says what it is; the letters
// that the summary report gives them are in "report_letters". Every number
// reads back to the same double.
std::string A5JsonDocument(const RecordSet& records, const std::vector<AnalysisEntry>& entries);

}  // namespace korvex::cli
