// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

#include "a5/every_value.h"

namespace korvex {

// The table's file beside the reports: "<base>_every R0_A5.csv" or
// "<base>_every Lambda_A5.csv", the base cut from the data file's path as an
// analysis's reports cut it.
std::string EveryValueCsvPath(const std::string& data_file_path, Rate rate);

// The CSV columns, in order: the value, then S, the different life tables,
// D, F, G and H.
inline constexpr const char* kEveryValueColumns[] = {
    "value",         "observed_count",        "different_life_tables",
    "specific_sum",  "probability_among_all", "probability_within_bootstrap",
    "expected_count"};

// Writes the table to `path`: a header row of kEveryValueColumns, then one
// row per value in ascending order, each double in 17 significant digits
// ("2.25", "0.10000000000000001"): the text that R's read.csv and pandas'
// round-trip reader read back to the same double. CR LF line ends. Returns
// the path.
std::string WriteEveryValueCsv(const EveryValueTable& table, const std::string& path);

// The table as a JSON object: the rate, B, n, A, C, E, the count of values,
// the compositions with several values, the sums, the CSV's path when there
// is one, the columns and the rows (one array per value, in the CSV's
// order, each double the shortest text that reads back to it). Each line but the first begins with
// `indent` blanks, so that it can stand inside a document. Written as it goes: the rows of two
// million lambdas never stand whole in memory.
void WriteEveryValueJson(std::ostream& out, const EveryValueTable& table,
                         const std::string& csv_path = "", int indent = 0);
std::string EveryValueJson(const EveryValueTable& table, const std::string& csv_path = "");

// The summary lines for a reader: the number of values, S and H summed
// against B, D summed against C, and the compositions with more than one
// value.
std::string EveryValueSummary(const EveryValueTable& table);

}  // namespace korvex
