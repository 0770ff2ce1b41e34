// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "a5/specific_rate_result.h"
#include "bootstrap/record_set.h"

namespace korvex {

// One field of a CSV file (RFC 4180): in double quotes, its quotes doubled,
// when it holds a comma, a quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text);

// A number as a CSV field: the shortest text that reads back to the same
// double, with '.' as its decimal point ("2.25", "1e+30").
std::string CsvNumber(double value);

// Writes `<report_base>_A5.csv`: a header row, then one row per different life
// table with the specific R0 or lambda, in the report's order: its group number, first
// sample, tally, R0, lambda and multinomial coefficient, then how often each
// individual 1..n was drawn (i1 ... in). CR LF line ends. Returns the path.
std::string WriteLifeTableCsv(const RecordSet& records, const SpecificRateResult& results,
                              const std::string& report_base);

}  // namespace korvex
