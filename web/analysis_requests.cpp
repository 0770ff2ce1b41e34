// SPDX-License-Identifier: GPL-3.0-or-later
// The values of a rate (at a rank, paged, near a typed value), the A5
// analyses with their tables of different life tables, and the specific
// samples.
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "browser_calls.h"
#include "korvex/specific_sample.h"
#include "korvex/texts.h"
#include "plot/rate_histogram.h"
#include "plot/rate_histogram_svg.h"
#include "rates.h"
#include "request_handlers.h"

namespace korvex::web {
namespace {

// --- the table of different life tables -----------------------------------------

// The columns by which the table of different life tables sorts, each with
// what it compares; ties keep the order of the groups, which is that of
// their first samples ("group" compares nothing, and so keeps it).
using GroupLess = bool (*)(const CompositionGroup&, const CompositionGroup&);
const std::map<std::string, GroupLess, std::less<>>& GroupColumns() {
    static const std::map<std::string, GroupLess, std::less<>> columns = {
        {"group", [](const CompositionGroup&, const CompositionGroup&) { return false; }},
        {"first_sample", [](const CompositionGroup& a,
                            const CompositionGroup& b) { return a.first_sample < b.first_sample; }},
        {"tally",
         [](const CompositionGroup& a, const CompositionGroup& b) { return a.tally < b.tally; }},
        {"r0", [](const CompositionGroup& a, const CompositionGroup& b) { return a.r0 < b.r0; }},
        {"lambda",
         [](const CompositionGroup& a, const CompositionGroup& b) { return a.lambda < b.lambda; }},
        {"coefficient", [](const CompositionGroup& a,
                           const CompositionGroup& b) { return a.coefficient < b.coefficient; }},
        {"composition", [](const CompositionGroup& a,
                           const CompositionGroup& b) { return a.composition < b.composition; }},
    };
    return columns;
}

void SortGroups(KeptAnalysis& analysis, const std::string& column, bool descending) {
    const std::vector<CompositionGroup>& groups = analysis.result.grouping.groups;
    std::vector<std::size_t>& order = analysis.order;
    order.resize(groups.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const GroupLess less = GroupColumns().find(column)->second;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return descending ? less(groups[b], groups[a]) : less(groups[a], groups[b]);
    });
    if (descending && column == "group") std::reverse(order.begin(), order.end());
    analysis.sorted_by = column;
    analysis.descending = descending;
}

// A text typed where a number must stand and that is none, refused with the
// engine's words (korvex-cli's, without its name), as a sentence: "The
// specific R0 expects a number, got "2,25"."
json NotANumber(std::string typed_for, std::string_view text) {
    std::string message = NotANumberText(typed_for, text) + ".";
    if (!message.empty() && message.front() >= 'a' && message.front() <= 'z') {
        message.front() = static_cast<char>(message.front() - 'a' + 'A');
    }
    return Refusal(message);
}

// How many values are offered when none is the one asked for.
constexpr std::size_t kNearestShown = 10;

// Writes korvex-cli's JSON document of one analysis beside its reports,
// the paths without the worker's folder.
std::string WriteJsonDocument(const RecordSet& records, const AnalysisEntry& entry,
                              const std::string& report_base) {
    ReportFile file(report_base + "_A5.json");
    file.Write(WithoutFolder(A5JsonDocument(records, {entry}), records.path()));
    file.Close();
    return file.path();
}

json Figures(const SummaryFigures& figures) {
    return {{"B", Number(figures.bootstrap_samples)},
            {"n", Number(figures.sample_size)},
            {"S", Number(figures.observed_count)},
            {"different_life_tables", Number(figures.different_life_tables)},
            {"A", Number(figures.all_compositions_sum)},
            {"C", Number(figures.bootstrap_sum)},
            {"D", Number(figures.specific_sum)},
            {"E", Number(figures.probability_of_bootstrap)},
            {"F", Number(figures.probability_among_all)},
            {"G", Number(figures.probability_within_bootstrap)},
            {"H", Number(figures.expected_count)}};
}

}  // namespace

std::optional<Rate> RequestedRate(const json& request) {
    return RateByKey(request["rate"].get<std::string>());
}

json NoSuchRate(const json& request) {
    return Refusal("No rate is named \"" + request["rate"].get<std::string>() +
                       "\"; the rates are " + RateKeys() + ".",
                   "request");
}

json ValueAtRank(const json& request, PageState& state) {
    const Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    if (!session.records) return Refusal(kNoFile);
    const RateDescription& words = DescriptionOf(*rate);
    const std::string rank = request["rank"];
    if (session.records->sample_count() == 0) {
        return Refusal("The file holds no bootstrap life table, so no " + std::string(words.name) +
                       ".");
    }
    if (!ReadRank(rank)) {
        return Refusal("A rank is a number from 0 to 1, such as 0.975, not \"" + rank + "\".");
    }
    return Done({{"ranked", RankedValue(session.distribution(*rate), rank)}});
}

// A page of the list of a rate's different values in ascending order: from
// index `first`, or, when `near` is a number, the page around the value
// nearest to it.
json ValueList(const json& request, PageState& state) {
    const Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    if (!session.records) return Refusal(kNoFile);
    const RateDistribution& distribution = session.distribution(*rate);
    const std::int64_t count = request["count"];
    auto first = request["first"].get<std::int64_t>();
    std::optional<std::int64_t> nearest_index;
    const std::string near_text = request["near"];
    if (!near_text.empty()) {
        const std::optional<double> near = ReadStrictNumber(near_text);
        if (!near) {
            return NotANumber(
                "the value to show the " + std::string(DescriptionOf(*rate).plural) + " near",
                near_text);
        }
        const std::vector<RateCount> nearest = distribution.Nearest(*near, 1);
        if (!nearest.empty()) {
            const auto at = std::lower_bound(
                distribution.values().begin(), distribution.values().end(), nearest.front().value,
                [](const RateCount& value, double wanted) { return value.value < wanted; });
            nearest_index = at - distribution.values().begin();
            first = *nearest_index - count / 2;
        }
    }
    json page = ValueListPage(distribution, first, count);
    page["nearest_index"] = nearest_index ? json(*nearest_index) : json(nullptr);
    return Done(page);
}

// The A5 analysis of the value typed (`rank`: the rank that chose it, or
// ""): figures, the nearest values when no life table has it, the first rows
// of its table of different life tables, and the four reports, korvex-cli's
// CSV, its JSON document and its SVG picture written beside the file.
// The analysis is kept for its table until the page forgets it.
json Analyse(const json& request, PageState& state) {
    Session& session = state.session;
    const std::optional<Rate> rate = RequestedRate(request);
    if (!rate) return NoSuchRate(request);
    if (!session.records) return Refusal(kNoFile);
    const std::string value_text = request["value"];
    const std::optional<double> value = ReadStrictNumber(value_text);
    if (!value) {
        return NotANumber("the specific " + std::string(DescriptionOf(*rate).name), value_text);
    }
    const std::string rank_text = request["rank"];
    std::optional<double> rank;
    if (!rank_text.empty()) rank = ReadStrictNumber(rank_text);
    const auto start = std::chrono::steady_clock::now();
    PageProgress progress;
    const RecordSet& records = *session.records;
    const SpecificRate specific{.rate = *rate, .value = *value};
    KeptAnalysis kept{.result = AnalyseSpecificRate(records, specific, session.sums, progress)};
    const SpecificRateResult& result = kept.result;
    const auto run_seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    const std::string base = SpecificRateReportBase(records.path(), specific);
    AnalysisEntry entry{rank, result, WriteA5Reports(records, result, base, run_seconds)};
    entry.reports.push_back(WriteLifeTableCsv(records, result, base));
    std::vector<std::string> files = entry.reports;
    // The pictures, as korvex-cli's --plot names them in its JSON document:
    // the SVG written here, the PNG drawn from it by the browser.
    const std::string svg = base + "_A5.svg";
    const RateDistribution& distribution = session.distribution(*rate);
    const plot::SpecificValueMarks marks{
        .specific_value = *value,
        .observed = static_cast<std::int64_t>(result.figures.observed_count),
        .expected = result.figures.expected_count};
    plot::WriteRateHistogramSvg(
        plot::MakeRateHistogram(distribution, records.sample_size(), marks, records.path()), svg);
    entry.reports.push_back(svg);
    entry.reports.push_back(base + "_A5.png");
    files.push_back(WriteJsonDocument(records, entry, base));
    files.push_back(svg);
    json nearest = json::array();
    if (result.figures.observed_count == 0) {
        for (const RateCount& near : distribution.Nearest(*value, kNearestShown)) {
            nearest.push_back(ValueJson(near));
        }
    }
    SortGroups(kept, "group", false);
    const int id = session.next_analysis++;
    const std::string name = FileName(base);
    json answer = Done({{"analysis", id},
                        {"rate", RateWords(*rate)},
                        {"specific", Number(*value)},
                        {"rank", rank_text},
                        {"figures", Figures(result.figures)},
                        {"nearest", nearest},
                        {"final_message", SpecificRateFinalMessage(result, run_seconds)},
                        {"life_tables", GroupRows(kept, records.sample_size(), 0, request["rows"])},
                        {"reports", ReportFiles(files)},
                        {"picture", FileName(svg)},
                        {"png_name", name + "_A5.png"},
                        {"bundle_name", name + "_A5.zip"}});
    // Kept last: the answer above reads the result where it is.
    session.analyses.emplace(id, std::move(kept));
    return answer;
}

// Rows of a kept analysis's table of different life tables, sorted by a
// column, from row `first`.
json LifeTables(const json& request, PageState& state) {
    Session& session = state.session;
    const int analysis = request["analysis"];
    const auto kept = session.analyses.find(analysis);
    if (kept == session.analyses.end()) {
        // After a cancelled run the page reads the file again in a new
        // worker, which has no analysis yet: it analyses the value again.
        return Refusal("This analysis is no longer held; analyse its value again.",
                       "unknown-analysis");
    }
    const std::string column = request["column"];
    if (GroupColumns().find(column) == GroupColumns().end()) {
        return Refusal("No column \"" + column + "\" to sort by.", "request");
    }
    const bool descending = request["descending"];
    if (kept->second.sorted_by != column || kept->second.descending != descending) {
        SortGroups(kept->second, column, descending);
    }
    json answer =
        GroupRows(kept->second, session.records->sample_size(), request["first"], request["count"]);
    answer["analysis"] = analysis;
    return Done(answer);
}

// Drops a kept analysis, whose panel the page has closed.
json ForgetAnalysis(const json& request, PageState& state) {
    state.session.analyses.erase(request["analysis"].get<int>());
    return Done();
}

// The multinomial coefficient of the samples named in `numbers`, read as
// korvex-cli reads its list (ReadSampleList), from the file in one pass, and
// their report. `last_r0` is the specific R0 of the last A5 analysis (""
// before any), which the report's name carries.
json SpecificSamples(const json& request, PageState&) {
    const std::optional<ConditionCorrection> correction =
        CorrectionByName(request["correction"].get<std::string>());
    if (!correction) return Refusal("No condition-line choice is named so.", "request");
    SampleList list = ReadSampleList(request["numbers"].get<std::string>());
    if (list.not_a_number) {
        return NotANumber(std::string(kSampleNumberName), *list.not_a_number);
    }
    if (list.empty()) return Refusal("Type the numbers of one or more samples, such as 3 7.");
    double last_specific_r0 = 0;
    const std::string last_r0 = request["last_r0"];
    if (!last_r0.empty()) {
        const std::optional<double> r0 = ReadStrictNumber(last_r0);
        if (!r0) return Refusal("The last specific R0 is not a number.");
        last_specific_r0 = *r0;
    }
    const std::string out_of_order = list.first_out_of_order ? OutOfOrderText(list) : "";
    PageProgress progress;
    const std::optional<SpecificSampleResult> result = FindListedSamples(
        {.path = request["path"],
         .read = {.correction = *correction},
         .list = std::move(list),
         .last_specific_r0 = last_specific_r0},
        [](const SampleResult&) {}, progress);
    json found = json::array();
    json missing = nullptr;
    json reports = json::array();
    if (result) {
        for (const SampleResult& sample : result->found) {
            found.push_back({{"sample", sample.sample},
                             {"coefficient", Number(sample.coefficient)},
                             {"r0", Number(sample.r0)},
                             {"lambda", Number(sample.lambda)},
                             {"line", SampleFoundLine(sample)}});
        }
        if (result->missing) missing = SampleNotFoundText(*result->missing, result->sample_count);
        reports = ReportFiles({result->report_path});
    }
    return Done({{"found", found},
                 {"missing", missing},
                 {"out_of_order", out_of_order},
                 {"ended_at_once", !result},
                 {"reports", reports}});
}

}  // namespace korvex::web
