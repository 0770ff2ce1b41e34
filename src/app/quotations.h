// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korvex::app {

// The quotation table: 61 texts, indices 0..60. Entries 0..27 hold the
// quotations of the day, entry 53 the option list; the rest are empty, so
// that days 28 to 31 show no quotation, as users know it.
inline constexpr int kQuotationTableSize = 61;
inline constexpr int kQuotationCount = 28;
inline constexpr int kOptionListEntry = 53;

using QuotationTable = std::array<std::string, kQuotationTableSize>;

// The 28 quotations of the day (index 0 is never shown), UTF-8.
const std::array<std::string_view, kQuotationCount>& QuotationsOfTheDay();

// The option list: its first line with one leading blank, the other lines
// with two, each line followed by a line feed.
std::string OptionListText();

// The table as the main window fills it when it opens.
QuotationTable BuildQuotationTable();

// The quotation label's text on the given day of the month (1..31): the
// entry with the day's index; days 28 to 31 find an empty entry.
std::string QuotationOfTheDay(const QuotationTable& table, int day_of_month);

}  // namespace korvex::app
