// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// How WriteEveryValueRows lays out each row: its numbers in the order of
// kEveryValueColumns joined by `comma`, between `prefix` (`first_prefix` for
// the first row) and `suffix`; each double in 17 significant digits, or the
// shortest text that reads back to it.
struct RowLayout {
    std::string_view prefix;
    std::string_view first_prefix;
    std::string_view comma;
    std::string_view suffix;
    bool seventeen_digits = false;
};

// Hands the rows' text to `write` in order, a block of rows at a time (the
// rows of two million lambdas never stand whole in memory). Where a second
// thread can be had, it makes every other block.
void WriteEveryValueRows(const EveryValueTable& table, const RowLayout& layout,
                         const std::function<void(const std::string&)>& write);

// The summary lines for a reader: the number of values, S and H summed
// against B, D summed against C, and the compositions with more than one
// value.
std::string EveryValueSummary(const EveryValueTable& table);

}  // namespace korvex
