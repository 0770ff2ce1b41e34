// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "a5/every_value.h"
#include "a5/specific_rate_result.h"
#include "bootstrap/record_set.h"

namespace korvex {

// One analysis of a read, as it goes into the JSON document.
struct AnalysisEntry {
    std::optional<double> rank;  // the rank that chose the specific value
    SpecificRateResult result;
    std::vector<std::string> reports;  // every file the analysis wrote, in order
};

// The JSON document of `korvex-cli a5 --json` and of the page: the file (as
// the record set names it), B and n, then one object per analysis with its
// rate ("R0" or "lambda"), the specific value under "specific_r0" or
// "specific_lambda" (and the rank that chose it), and
// each figure of the summary under a name that says what it is; the letters
// that the summary report gives them are in "report_letters". Every number
// reads back to the same double.
std::string A5JsonDocument(const RecordSet& records, const std::vector<AnalysisEntry>& entries);

}  // namespace korvex

namespace korvex {

// The table of every value of a rate as a JSON object: the rate, the count
// of values, B, n, A, C, E, the compositions with several values, the sums,
// the CSV's path when there is one, the columns and the rows (one array per
// value, in the CSV's order, each double the shortest text that reads back
// to it). Each line but the first begins with `indent` blanks, so that it
// can stand inside a document. Written as it goes.
void WriteEveryValueJson(std::ostream& out, const EveryValueTable& table,
                         const std::string& csv_path = "", int indent = 0);
// The same object as a text of its own, for an answer that holds it alone.
std::string EveryValueJson(const EveryValueTable& table, const std::string& csv_path = "");

// One table of every value of a rate, as it goes into the JSON document.
struct DistributionEntry {
    const EveryValueTable* table = nullptr;
    std::string report;  // the table's CSV, if one was written
};

// The same document with a "distributions" member after the analyses: one
// object per table (WriteEveryValueJson). Written as it goes.
void WriteA5JsonDocument(std::ostream& out, const RecordSet& records,
                         const std::vector<AnalysisEntry>& entries,
                         const std::vector<DistributionEntry>& distributions);

}  // namespace korvex
