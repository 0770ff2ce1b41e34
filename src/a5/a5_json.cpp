// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/a5_json.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "a5/every_value_output.h"

namespace korvex {
namespace {

using Json = nlohmann::ordered_json;

// Keys go in this order because ordered_json keeps insertion order, and "rank" appears only when
// the analysis was chosen by a rank.
Json AnalysisObject(const AnalysisEntry& entry) {
    const SummaryFigures& figures = entry.result.figures;
    Json object;
    // A lambda is never read as an R0 by a script that knows only "specific_r0".
    const RateDescription& rate = DescriptionOf(entry.result.specific.rate);
    object["rate"] = rate.json_name;
    object[std::string(rate.json_specific_key)] = entry.result.specific.value;
    if (entry.rank) object["rank"] = *entry.rank;
    // The observed count is the size of the selection; the number of different life tables is
    // written as a signed 64-bit integer.
    object["observed_count"] = entry.result.selection.size();
    object["different_life_tables"] =
        static_cast<std::int64_t>(entry.result.grouping.groups.size());
    object["all_compositions_sum"] = figures.all_compositions_sum;
    object["bootstrap_sum"] = figures.bootstrap_sum;
    object["specific_sum"] = figures.specific_sum;
    object["probability_of_bootstrap"] = figures.probability_of_bootstrap;
    object["probability_among_all"] = figures.probability_among_all;
    object["probability_within_bootstrap"] = figures.probability_within_bootstrap;
    object["expected_count"] = figures.expected_count;
    object["reports"] = entry.reports;
    return object;
}

// The letters of the summary report, for readers who know the figures by them.
Json ReportLetters() {
    // Maps each JSON key to the letter that the summary report prints for the same figure.
    Json letters;
    letters["bootstrap_samples"] = "B";
    letters["sample_size"] = "n";
    letters["observed_count"] = "S";
    letters["all_compositions_sum"] = "A";
    letters["bootstrap_sum"] = "C";
    letters["specific_sum"] = "D";
    letters["probability_of_bootstrap"] = "E";
    letters["probability_among_all"] = "F";
    letters["probability_within_bootstrap"] = "G";
    letters["expected_count"] = "H";
    return letters;
}

// A compact dump (indent -1) of one key or value, so WriteEveryValueJson can lay out its own lines
// while each piece is still escaped as JSON.
std::string Dumped(const Json& value) {
    // A path need not be UTF-8: a stray byte becomes U+FFFD rather than an error.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void WriteEveryValueJson(std::ostream& out, const EveryValueTable& table,
                         const std::string& csv_path, int indent) {
    // Members are indented two blanks past the object's brace and rows four, so with indent 4 the
    // members start at column 6 and the rows at column 8.
    const std::string outer(static_cast<std::size_t>(indent), ' ');
    const std::string inner = outer + "  ";
    // Only E is taken from these figures; every other member comes from the table itself.
    const SummaryFigures figures = table.FiguresOf({});
    Json members;
    members["rate"] = DescriptionOf(table.rate).json_name;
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
    // The "report" member is omitted when no CSV path is given.
    if (!csv_path.empty()) members["report"] = csv_path;
    members["columns"] = kEveryValueColumns;
    // Every member ends with a comma because "rows" always follows as the last member, so no
    // member has to be checked for being last.
    out << "{\n";
    for (const auto& [name, value] : members.items()) {
        out << inner << Dumped(name) << ": " << Dumped(value) << ",\n";
    }
    out << inner << "\"rows\": [";
    // The first row opens without a leading comma and each later row with one, giving "\n    [a,
    // b]" and then ",\n    [c, d]".
    const std::string first_prefix = "\n" + inner + "  [";
    const std::string prefix = "," + first_prefix;
    WriteEveryValueRows(
        table, {.prefix = prefix, .first_prefix = first_prefix, .comma = ", ", .suffix = "]"},
        [&](const std::string& text) { out << text; });
    // An empty table closes as "rows": [] on one line; otherwise the closing bracket sits on its
    // own line at the members' indent.
    out << (table.rows.empty() ? "]" : "\n" + inner + "]") << "\n" << outer << "}";
}

std::string EveryValueJson(const EveryValueTable& table, const std::string& csv_path) {
    std::ostringstream out;
    WriteEveryValueJson(out, table, csv_path);
    // The standalone text ends with a newline, which WriteEveryValueJson leaves out so that its
    // object can be followed by a comma inside a document.
    out << "\n";
    return out.str();
}

std::string A5JsonDocument(const RecordSet& records, const std::vector<AnalysisEntry>& entries) {
    Json document;
    document["file"] = records.path();
    document["bootstrap_samples"] = records.sample_count();
    document["sample_size"] = records.sample_size();
    document["report_letters"] = ReportLetters();
    document["analyses"] = Json::array();
    for (const AnalysisEntry& entry : entries) {
        document["analyses"].push_back(AnalysisObject(entry));
    }
    // A path need not be UTF-8: a stray byte becomes U+FFFD rather than an error.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// When there are distributions, the analyses document is built whole and then reopened as text, so
// that its layout stays the same as A5JsonDocument's.
void WriteA5JsonDocument(std::ostream& out, const RecordSet& records,
                         const std::vector<AnalysisEntry>& entries,
                         const std::vector<DistributionEntry>& distributions) {
    std::string document = A5JsonDocument(records, entries);
    if (distributions.empty()) {
        out << document;
        return;
    }
    // The document less its closing brace, then the tables as its last member.
    document.resize(document.rfind('}'));
    while (!document.empty() && document.back() == '\n') document.pop_back();
    out << document << ",\n  \"distributions\": [";
    const char* separator = "\n    ";
    for (const DistributionEntry& distribution : distributions) {
        out << separator;
        // Indent 4 lines the table's members up inside the two-blank "distributions" array.
        WriteEveryValueJson(out, *distribution.table, distribution.report, 4);
        separator = ",\n    ";
    }
    out << "\n  ]\n}\n";
}

}  // namespace korvex
