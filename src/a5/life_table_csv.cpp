// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/life_table_csv.h"

#include <cstdint>

#include "common/number_text.h"
#include "common/report_file.h"

namespace korvex {
namespace {

// Every row, the header included, ends in CR LF.
constexpr std::string_view kRowEnd = "\r\n";

std::string CsvInteger(std::int64_t value) {
    return std::to_string(value);
}

// Columns: group, first_sample, tally, one per kRates entry under its csv_column name,
// multinomial_coefficient, then one per individual; n = 3 ends the row with ",i1,i2,i3".
std::string HeaderRow(std::int32_t n) {
    std::string row = "group,first_sample,tally";
    for (const RateDescription& rate : kRates) row += "," + std::string(rate.csv_column);
    row += ",multinomial_coefficient";
    for (std::int32_t i = 1; i <= n; ++i) row += "," + CsvField("i" + std::to_string(i));
    return row += kRowEnd;
}

// The rates of a group are those of its first sample.
std::string GroupRow(const RecordSet& records, const CompositionGroup& group, std::int64_t number,
                     std::int32_t n) {
    // The group number is 1-based, given by the caller in grouping order.
    std::string row =
        CsvInteger(number) + "," + CsvInteger(group.first_sample) + "," + CsvInteger(group.tally);
    for (const RateDescription& rate : kRates) {
        row += "," + CsvNumber(records.rate(rate.rate, group.first_sample));
    }
    row += "," + CsvNumber(group.coefficient);
    // Composition entries 0..n-1 fill columns i1..in, so each row is as wide as the header built
    // with the same n.
    for (std::int32_t i = 0; i < n; ++i) {
        row += "," + CsvInteger(group.composition[static_cast<std::size_t>(i)]);
    }
    return row += kRowEnd;
}

}  // namespace

std::string CsvField(std::string_view text) {
    // Text with no comma, quote, CR or LF is returned unchanged; otherwise a"b becomes "a""b",
    // each quote doubled and the whole wrapped in quotes.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field += '"';
}

std::string CsvNumber(double value) {
    return RoundTripNumberText(value);
}

std::string WriteLifeTableCsv(const RecordSet& records, const SpecificRateResult& results,
                              const std::string& report_base) {
    ReportFile csv(report_base + "_A5.csv");
    const std::int32_t n = records.sample_size();
    csv.Write(HeaderRow(n));
    // Pre-incremented in the loop, so the first group is numbered 1.
    std::int64_t number = 0;
    for (const CompositionGroup& group : results.grouping.groups) {
        csv.Write(GroupRow(records, group, ++number, n));
    }
    // Closed before its path is returned.
    csv.Close();
    return csv.path();
}

}  // namespace korvex
