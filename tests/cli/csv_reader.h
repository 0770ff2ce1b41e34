// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::testing {

using CsvRow = std::vector<std::string>;

// Reads CSV text as RFC 4180 has it: fields separated by commas, records by
// CR LF (a lone LF is taken too), a field in double quotes may hold commas,
// line breaks and doubled quotes. Nothing for text that breaks those rules
// (a quote inside an unquoted field, an unclosed quote, text after a closing
// quote).
std::optional<std::vector<CsvRow>> ReadCsv(std::string_view text);

// A field that must be wholly a decimal number, as the nearest double; a
// field that is not fails the test that reads it.
double ReadDouble(const std::string& text);

}  // namespace korvex::testing
