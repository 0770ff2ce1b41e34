// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers.h"

#include <algorithm>
#include <filesystem>

#include "korvex/failure.h"
#include "korvex/file_summary.h"
#include "korvex/texts.h"
#include "plot/rate_histogram.h"
#include "plot/rate_histogram_svg.h"
#include "rates.h"

namespace korvex::web {

// Every refusal has ok set to false. The kind defaults to "choice" in the declaration, so a caller
// names a kind only for other cases.
json Refusal(const std::string& message, const char* kind) {
    return {{"ok", false}, {"failure", {{"kind", kind}, {"message", message}}}};
}

json FailureAnswer(const std::string& data_path) {
    // CurrentFailure reads the exception being handled, so this only works when called inside a
    // catch block.
    Failure failure = CurrentFailure();
    // The worker's folder is removed before the message goes into the answer, so the page sees
    // only file names.
    failure.message = WithoutFolder(failure.message, data_path);
    // Any failure kind other than the two checked below is reported as "read-or-write".
    const char* kind = "read-or-write";
    if (failure.kind == FailureKind::kRefusedCondition) kind = "refused-condition";
    if (failure.kind == FailureKind::kCancelled) kind = "cancelled";
    return Refusal(failure.message, kind);
}

json Done(json answer) {
    // Set after the caller's fields, so an "ok" already in `answer` is overwritten with true.
    answer["ok"] = true;
    return answer;
}

json Number(double value) {
    // The page gets the raw double and the text StandardNumberText gives for it, so it never
    // formats numbers itself.
    return {{"value", value}, {"text", StandardNumberText(value)}};
}

json ValueJson(const RateCount& value) {
    return {{"value", Number(value.value)}, {"life_tables", value.life_tables}};
}

json RateWords(Rate rate) {
    const RateDescription& words = DescriptionOf(rate);
    return {{"key", RateKey(rate)}, {"name", words.name}, {"plural", words.plural}};
}

json RankedValue(const RateDistribution& distribution, std::string_view rank_text) {
    // The optional from ReadRank is dereferenced without a check, so the caller must already have
    // found that the rank reads.
    const std::int64_t position = RankPosition(distribution.life_tables(), *ReadRank(rank_text));
    json ranked = ValueJson(distribution.AtPosition(position));
    ranked["rank"] = rank_text;
    ranked["position"] = position;
    return ranked;
}

namespace {

json RateSummaryJson(const RateSummary& summary, const RecordSet& records,
                     const RateDistribution& distribution) {
    // The picture is the whole SVG text, built from the rate's distribution and placed inside the
    // JSON answer.
    json answer = {{"rate", RateWords(summary.rate)},
                   {"different", summary.different_values},
                   {"picture", plot::RateHistogramSvg(plot::MakeRateHistogram(
                                   distribution, records.sample_size(), records.path()))},
                   {"interval", PercentileIntervalText(summary)}};
    // When the summary has no smallest or largest value, the keys are left out of the answer
    // rather than set to null.
    if (summary.smallest) answer["smallest"] = ValueJson(*summary.smallest);
    if (summary.largest) answer["largest"] = ValueJson(*summary.largest);
    // Set to an empty array first, so "ranks" is present even when the summary has no ranks.
    answer["ranks"] = json::array();
    for (const RateSummary::AtRank& at : summary.at_ranks) {
        json ranked = ValueJson(at.value);
        ranked["rank"] = at.rank;
        ranked["position"] = at.position;
        answer["ranks"].push_back(ranked);
    }
    return answer;
}

}  // namespace

json FileSummaryJson(const Session& session) {
    const RecordSet& records = *session.records;
    std::array<const RateDistribution*, kRateCount> distributions{};
    for (const RateDescription& rate : kRates) {
        // Each pointer is stored at its rate's IndexOf slot and points into the session, so the
        // array is only valid while the session holds its distributions.
        distributions[IndexOf(rate.rate)] = &session.distribution(rate.rate);
    }
    const FileSummary summary =
        SummariseFile(records, *session.sums.different_values, distributions);
    json rates = json::array();
    for (const RateDescription& rate : kRates) {
        // The rates appear in the answer in the order of kRates.
        rates.push_back(
            RateSummaryJson(summary.of(rate.rate), records, session.distribution(rate.rate)));
    }
    return {{"file", FileName(records.path())},
            {"condition", records.condition()},
            {"life_tables", summary.samples},
            {"sample_size", summary.sample_size},
            {"rates", rates}};
}

json ValueListPage(const RateDistribution& distribution, std::int64_t first, std::int64_t count) {
    const auto total = static_cast<std::int64_t>(distribution.values().size());
    // An out-of-range start is pulled back to the last value. For example, with total 5, first 9
    // and count 3: first becomes 4, end becomes min(5, 7) = 5, and one value is returned. With
    // total 0 the page is empty.
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(total - 1, 0));
    const std::int64_t end = std::min(total, first + std::max<std::int64_t>(count, 0));
    // Positions are 1-based. With counts 2 and 3, the first value holds positions 1..2 and the
    // second holds 3..5.
    std::int64_t position = 1;
    // The distribution keeps the counts, not the positions: those before
    // the page are summed here, once per page.
    for (std::int64_t i = 0; i < first; ++i) {
        position += distribution.values()[static_cast<std::size_t>(i)].life_tables;
    }
    json values = json::array();
    for (std::int64_t i = first; i < end; ++i) {
        const RateCount& value = distribution.values()[static_cast<std::size_t>(i)];
        json entry = ValueJson(value);
        entry["index"] = i;
        entry["first_position"] = position;
        entry["last_position"] = position + value.life_tables - 1;
        position += value.life_tables;
        values.push_back(entry);
    }
    return {{"first", first}, {"total", total}, {"values", values}};
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string WithoutFolder(std::string text, const std::string& data_path) {
    const std::string folder = std::filesystem::path(data_path).parent_path().string() + "/";
    // `at` is not advanced after an erase, so the search looks again at the same place and removes
    // a folder that the erase has just closed up.
    for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.erase(at, folder.size());
    }
    return text;
}

json ReportFiles(const std::vector<std::string>& paths) {
    json reports = json::array();
    for (const std::string& path : paths) {
        // The name is shown on the page, while the full path is kept so the file can be fetched
        // from the worker's folder.
        reports.push_back({{"name", FileName(path)}, {"path", path}});
    }
    return reports;
}

namespace {

// How often each individual 1..n was drawn, as the reports and the CSV give
// a composition.
std::string CompositionText(const Composition& composition, std::int32_t n) {
    std::string text;
    // Reads indexes 0..n-1, so n must not exceed the composition's size. For example, counts 2, 0,
    // 1 give "2 0 1".
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(composition[static_cast<std::size_t>(i)]);
    }
    return text;
}

}  // namespace

json GroupRows(const KeptAnalysis& analysis, std::int32_t n, std::int64_t first,
               std::int64_t count) {
    const std::vector<CompositionGroup>& groups = analysis.result.grouping.groups;
    const auto total = static_cast<std::int64_t>(groups.size());
    // Uses the same clamping as ValueListPage, so a start past the end shows the last row.
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(total - 1, 0));
    const std::int64_t end = std::min(total, first + std::max<std::int64_t>(count, 0));
    json rows = json::array();
    for (std::int64_t k = first; k < end; ++k) {
        // `order` maps each sorted row to its group's index. It must hold one entry per group, so
        // the table has to be sorted before it is paged.
        const std::size_t index = analysis.order[static_cast<std::size_t>(k)];
        const CompositionGroup& group = groups[index];
        // The group number is the index plus 1, so each group keeps its own number whatever column
        // the table is sorted by.
        rows.push_back({{"group", index + 1},
                        {"first_sample", group.first_sample},
                        {"tally", group.tally},
                        {"r0", Number(group.r0)},
                        {"lambda", Number(group.lambda)},
                        {"coefficient", Number(group.coefficient)},
                        {"composition", CompositionText(group.composition, n)}});
    }
    return {{"first", first},
            {"total", total},
            {"sorted_by", analysis.sorted_by},
            {"descending", analysis.descending},
            {"rows", rows}};
}

}  // namespace korvex::web
