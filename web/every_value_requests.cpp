// SPDX-License-Identifier: GPL-3.0-or-later
// Observed against expected for every value of a rate: the table that
// korvex-cli's --every-r0 and --every-lambda write, its picture and its
// summary, kept so that the page can sort and page it, show the rows around
// one value, and download its CSV.
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "browser_calls.h"
#include "korvex/every_value.h"
#include "plot/every_value_plot.h"
#include "plot/every_value_plot_svg.h"
#include "rates.h"
#include "request_handlers.h"

namespace korvex::web {
namespace {

// The columns by which the table sorts, named as the CSV names them, each
// with the number it compares.
using RowKey = double (*)(const EveryValueTable&, const ValueRow&);
const std::map<std::string, RowKey, std::less<>>& RowColumns() {
    static const std::map<std::string, RowKey, std::less<>> columns = {
        {"value", [](const EveryValueTable&, const ValueRow& row) { return row.value; }},
        {"observed_count",
         [](const EveryValueTable&, const ValueRow& row) {
             return static_cast<double>(row.observed_count);
         }},
        {"different_life_tables",
         [](const EveryValueTable&, const ValueRow& row) {
             return static_cast<double>(row.different_life_tables);
         }},
        {"specific_sum",
         [](const EveryValueTable&, const ValueRow& row) { return row.specific_sum; }},
        {"probability_among_all",
         [](const EveryValueTable& table, const ValueRow& row) {
             return table.FiguresOf(row).probability_among_all;
         }},
        {"probability_within_bootstrap",
         [](const EveryValueTable& table, const ValueRow& row) {
             return table.FiguresOf(row).probability_within_bootstrap;
         }},
        {"expected_count", [](const EveryValueTable& table,
                              const ValueRow& row) { return table.FiguresOf(row).expected_count; }},
    };
    return columns;
}

// Sorts the rows by a column; ties keep the order of value.
void SortRows(KeptTable& kept, const std::string& column, bool descending) {
    const EveryValueTable& table = kept.table;
    std::vector<std::uint32_t>& order = kept.order;
    order.resize(table.rows.size());
    std::iota(order.begin(), order.end(), 0U);
    if (column != "value") {
        const RowKey key = RowColumns().find(column)->second;
        std::vector<double> keys(table.rows.size());
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = key(table, table.rows[i]);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    } else if (descending) {
        std::reverse(order.begin(), order.end());
    }
    kept.sorted_by = column;
    kept.descending = descending;
}

json RowJson(const EveryValueTable& table, std::size_t index) {
    const ValueRow& row = table.rows[index];
    const SummaryFigures figures = table.FiguresOf(row);
    return {{"index", index},
            {"value", Number(row.value)},
            {"S", row.observed_count},
            {"different_life_tables", row.different_life_tables},
            {"D", Number(row.specific_sum)},
            {"F", Number(figures.probability_among_all)},
            {"G", Number(figures.probability_within_bootstrap)},
            {"H", Number(figures.expected_count)}};
}

// Rows first..first+count of the table in its order.
json RowsPage(const KeptTable& kept, std::int64_t first, std::int64_t count) {
    const auto total = static_cast<std::int64_t>(kept.table.rows.size());
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(total - 1, 0));
    const std::int64_t end = std::min(total, first + std::max<std::int64_t>(count, 0));
    json rows = json::array();
    for (std::int64_t k = first; k < end; ++k) {
        rows.push_back(RowJson(kept.table, kept.order[static_cast<std::size_t>(k)]));
    }
    return {{"first", first},
            {"total", total},
            {"sorted_by", kept.sorted_by},
            {"descending", kept.descending},
            {"rows", rows}};
}

// The index of the row whose value is nearest to `value` (the smaller of
// two as near); the table must have a row.
std::size_t NearestRow(const EveryValueTable& table, double value) {
    const auto at =
        std::lower_bound(table.rows.begin(), table.rows.end(), value,
                         [](const ValueRow& row, double wanted) { return row.value < wanted; });
    auto index = static_cast<std::size_t>(at - table.rows.begin());
    if (index == table.rows.size()) return index - 1;
    if (index > 0 && value - table.rows[index - 1].value <= table.rows[index].value - value) {
        --index;
    }
    return index;
}

// The rows around the one nearest to `value`, in ascending order of value,
// whatever order the table is sorted in: a value's place among the others.
json RowsAround(const EveryValueTable& table, double value, std::int64_t count) {
    json rows = json::array();
    if (table.rows.empty()) return {{"rows", rows}, {"nearest_index", nullptr}, {"exact", false}};
    const std::size_t nearest = NearestRow(table, value);
    const auto total = static_cast<std::int64_t>(table.rows.size());
    count = std::clamp<std::int64_t>(count, 1, total);
    const std::int64_t first =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(nearest) - count / 2, 0, total - count);
    for (std::int64_t k = first; k < first + count; ++k) {
        rows.push_back(RowJson(table, static_cast<std::size_t>(k)));
    }
    return {{"rows", rows},
            {"first", first},
            {"total", total},
            {"nearest_index", nearest},
            {"exact", table.rows[nearest].value == value}};
}

json TableNotHeld(Rate rate) {
    // After a cancelled run the page reads the file again in a new worker,
    // which has no table yet: it computes the table again.
    return Refusal("The table of every " + std::string(DescriptionOf(rate).name) +
                       " is no longer held; compute it again.",
                   "unknown-table");
}

}  // namespace

// The table of every value of a rate, in one pass over the samples (kept
// for the rows asked later), its summary as korvex-cli prints it, its first
// `rows` rows in ascending order of value, and its picture, korvex-cli's
// --plot SVG, written beside the file.
json EveryValue(const json& request, PageState& state) {
    Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    if (!session.records) return Refusal(kNoFile);
    const RecordSet& records = *session.records;
    std::optional<KeptTable>& kept = session.every_values[IndexOf(*rate)];
    if (!kept) {
        PageProgress progress;
        std::vector<EveryValueTable> tables =
            AnalyseEveryValue(records, {*rate}, session.sums, progress);
        kept.emplace(KeptTable{.table = std::move(tables.front())});
    }
    if (kept->sorted_by != "value" || kept->descending || kept->order.empty()) {
        SortRows(*kept, "value", false);
    }
    const std::string csv = EveryValueCsvPath(records.path(), *rate);
    const std::string svg = csv.substr(0, csv.size() - std::string_view(".csv").size()) + ".svg";
    plot::WriteEveryValueSvg(plot::MakeEveryValuePlot(kept->table, records.path()), svg);
    return Done({{"rate", RateWords(*rate)},
                 {"summary", EveryValueSummary(kept->table)},
                 {"picture", FileName(svg)},
                 {"csv_name", FileName(csv)},
                 {"reports", ReportFiles({svg})},
                 {"table", RowsPage(*kept, 0, request["rows"])}});
}

// Rows of a rate's table sorted by a column, from row `first`; or, when
// `near` is a number, the rows around the value nearest to it in ascending
// order of value, which leaves the table's order as it was.
json EveryValueRows(const json& request, PageState& state) {
    Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    std::optional<KeptTable>& kept = session.every_values[IndexOf(*rate)];
    if (!kept) return TableNotHeld(*rate);
    const std::string near_text = request["near"];
    if (!near_text.empty()) {
        const std::optional<double> near = ReadStrictNumber(near_text);
        if (!near) return Refusal("No value \"" + near_text + "\" to show the rows near.");
        return Done(RowsAround(kept->table, *near, request["count"]));
    }
    const std::string column = request["column"];
    if (RowColumns().find(column) == RowColumns().end()) {
        return Refusal("No column \"" + column + "\" to sort by.", "request");
    }
    const bool descending = request["descending"];
    if (kept->sorted_by != column || kept->descending != descending) {
        SortRows(*kept, column, descending);
    }
    return Done(RowsPage(*kept, request["first"], request["count"]));
}

// The table's CSV, as korvex-cli writes it, beside the file.
json EveryValueCsv(const json& request, PageState& state) {
    Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    const std::optional<KeptTable>& kept = session.every_values[IndexOf(*rate)];
    if (!kept) return TableNotHeld(*rate);
    const std::string csv =
        WriteEveryValueCsv(kept->table, EveryValueCsvPath(session.records->path(), *rate));
    return Done({{"reports", ReportFiles({csv})}});
}

}  // namespace korvex::web
