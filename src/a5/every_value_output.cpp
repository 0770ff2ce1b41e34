// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/every_value_output.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "a5/life_table_csv.h"
#include "common/base_name.h"
#include "common/number_text.h"
#include "common/report_file.h"

namespace korvex {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// The rate as the file names and the JSON name it.
std::string_view FileRateName(Rate rate) {
    return rate == Rate::kR0 ? "R0" : "Lambda";
}
std::string_view JsonRateName(Rate rate) {
    return rate == Rate::kR0 ? "R0" : "lambda";
}

// One row's numbers, in the order of kEveryValueColumns, joined by `comma`.
std::string RowNumbers(const EveryValueTable& table, const ValueRow& row, std::string_view comma) {
    const SummaryFigures figures = table.FiguresOf(row);
    std::string text = CsvNumber(row.value);
    for (const std::string& field :
         {std::to_string(row.observed_count), std::to_string(row.different_life_tables),
          CsvNumber(row.specific_sum), CsvNumber(figures.probability_among_all),
          CsvNumber(figures.probability_within_bootstrap), CsvNumber(figures.expected_count)}) {
        text += comma;
        text += field;
    }
    return text;
}

using Json = nlohmann::ordered_json;

std::string Dumped(const Json& value) {
    // A path need not be UTF-8: a stray byte becomes U+FFFD rather than an error.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string EveryValueCsvPath(const std::string& data_file_path, Rate rate) {
    return OutputBaseNameFor(data_file_path, kA5NameCut) + "_every " +
           std::string(FileRateName(rate)) + "_A5.csv";
}

std::string WriteEveryValueCsv(const EveryValueTable& table, const std::string& path) {
    ReportFile csv(path);
    std::string header;
    for (const char* column : kEveryValueColumns) {
        if (!header.empty()) header += ",";
        header += column;
    }
    csv.Write(header + std::string(kRowEnd));
    std::string block;
    for (const ValueRow& row : table.rows) {
        block += RowNumbers(table, row, ",");
        block += kRowEnd;
        if (block.size() > (std::size_t{1} << 16)) {
            csv.Write(block);
            block.clear();
        }
    }
    csv.Write(block);
    csv.Close();
    return csv.path();
}

void WriteEveryValueJson(std::ostream& out, const EveryValueTable& table,
                         const std::string& csv_path, int indent) {
    const std::string outer(static_cast<std::size_t>(indent), ' ');
    const std::string inner = outer + "  ";
    const SummaryFigures figures = table.FiguresOf({});
    Json members;
    members["rate"] = JsonRateName(table.rate);
    members["values"] = table.rows.size();
    members["bootstrap_samples"] = table.bootstrap_samples;
    members["sample_size"] = table.sample_size;
    members["all_compositions_sum"] = table.all_compositions_sum;
    members["bootstrap_sum"] = table.bootstrap_sum;
    members["probability_of_bootstrap"] = figures.probability_of_bootstrap;
    members["compositions_with_several_values"] = table.compositions_with_several_values;
    members["observed_sum"] = table.observed_sum;
    members["specific_sum"] = table.specific_sum;
    members["expected_sum"] = table.expected_sum;
    if (!csv_path.empty()) members["report"] = csv_path;
    members["columns"] = kEveryValueColumns;
    out << "{\n";
    for (const auto& [name, value] : members.items()) {
        out << inner << Dumped(name) << ": " << Dumped(value) << ",\n";
    }
    out << inner << "\"rows\": [";
    std::string block;
    const char* separator = "\n";
    for (const ValueRow& row : table.rows) {
        block += separator;
        block += inner + "  [" + RowNumbers(table, row, ", ") + "]";
        separator = ",\n";
        if (block.size() > (std::size_t{1} << 16)) {
            out << block;
            block.clear();
        }
    }
    out << block << (table.rows.empty() ? "]" : "\n" + inner + "]") << "\n" << outer << "}";
}

std::string EveryValueJson(const EveryValueTable& table, const std::string& csv_path) {
    std::ostringstream out;
    WriteEveryValueJson(out, table, csv_path);
    out << "\n";
    return out.str();
}

std::string EveryValueSummary(const EveryValueTable& table) {
    const std::string_view name = table.rate == Rate::kR0 ? "R0" : "lambda";
    const std::string plural = table.rate == Rate::kR0 ? "R0s" : "lambdas";
    std::string text = "Every " + std::string(name) + ": " + std::to_string(table.rows.size()) +
                       " different " + plural + " among " +
                       std::to_string(table.bootstrap_samples) + " life tables.\n";
    text += "  sum of observed counts S: " + std::to_string(table.observed_sum) +
            " against B = " + std::to_string(table.bootstrap_samples) + "\n";
    text += "  sum of expected counts H: " + RoundTripNumberText(table.expected_sum) +
            " against B = " + std::to_string(table.bootstrap_samples) + "\n";
    text += "  sum of specific sums D: " + RoundTripNumberText(table.specific_sum) +
            " against C = " + RoundTripNumberText(table.bootstrap_sum) + "\n";
    text += "  compositions with more than one " + std::string(name) + ": " +
            std::to_string(table.compositions_with_several_values) + "\n";
    return text;
}

}  // namespace korvex
