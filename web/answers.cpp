// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers.h"

#include <algorithm>
#include <filesystem>

#include "korvex/texts.h"
#include "plot/r0_histogram.h"
#include "plot/r0_histogram_svg.h"
#include "rates.h"

namespace korvex::web {

json Number(double value) {
    return {{"value", value}, {"text", StandardNumberText(value)}};
}

json ValueWithCount(const RateCount& value) {
    return {{"value", Number(value.value)}, {"life_tables", value.life_tables}};
}

json RateWords(Rate rate) {
    const PageRate& words = PageRateOf(rate);
    return {{"key", words.key}, {"name", words.name}, {"plural", words.plural}};
}

json RankedValue(const RateDistribution& distribution, const std::string& rank_text) {
    const std::int64_t position = RankPosition(distribution.life_tables(), *ReadRank(rank_text));
    json ranked = ValueWithCount(distribution.AtPosition(position));
    ranked["rank"] = rank_text;
    ranked["position"] = position;
    return ranked;
}

namespace {

json RateSummary(const Session& session, Rate rate) {
    const RecordSet& records = *session.records;
    const RateDistribution& distribution = session.distribution(rate);
    json summary = {{"rate", RateWords(rate)},
                    {"different", session.sums.different_values->of(rate)},
                    {"picture", plot::R0HistogramSvg(plot::MakeR0Histogram(
                                    distribution, records.sample_size(), records.path()))}};
    if (distribution.life_tables() == 0) return summary;
    summary["smallest"] = ValueWithCount(distribution.values().front());
    summary["largest"] = ValueWithCount(distribution.values().back());
    summary["ranks"] = json::array();
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        summary["ranks"].push_back(RankedValue(distribution, rank));
    }
    const RateCount& low =
        distribution.AtPosition(RankPosition(distribution.life_tables(), *ReadRank("0.025")));
    const RateCount& high =
        distribution.AtPosition(RankPosition(distribution.life_tables(), *ReadRank("0.975")));
    summary["interval"] = std::string("95 % of the bootstrap ") + PageRateOf(rate).plural +
                          " lie between " + StandardNumberText(low.value) + " and " +
                          StandardNumberText(high.value) + " (ranks 0.025 and 0.975)";
    return summary;
}

}  // namespace

json FileSummary(const Session& session) {
    const RecordSet& records = *session.records;
    json rates = json::array();
    for (const PageRate& rate : kPageRates) rates.push_back(RateSummary(session, rate.rate));
    return {{"file", FileName(records.path())},
            {"condition", records.condition()},
            {"life_tables", records.sample_count()},
            {"sample_size", records.sample_size()},
            {"rates", rates}};
}

json ValueListPage(const RateDistribution& distribution, std::int64_t first, std::int64_t count) {
    const auto total = static_cast<std::int64_t>(distribution.values().size());
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(total - 1, 0));
    const std::int64_t end = std::min(total, first + std::max<std::int64_t>(count, 0));
    std::int64_t position = 1;
    // The distribution keeps the counts, not the positions: those before
    // the page are summed here, once per page.
    for (std::int64_t i = 0; i < first; ++i) {
        position += distribution.values()[static_cast<std::size_t>(i)].life_tables;
    }
    json values = json::array();
    for (std::int64_t i = first; i < end; ++i) {
        const RateCount& value = distribution.values()[static_cast<std::size_t>(i)];
        json entry = ValueWithCount(value);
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
    for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.erase(at, folder.size());
    }
    return text;
}

json ReportFiles(const std::vector<std::string>& paths) {
    json reports = json::array();
    for (const std::string& path : paths) {
        reports.push_back({{"name", FileName(path)}, {"path", path}});
    }
    return reports;
}

namespace {

// How often each individual 1..n was drawn, as the reports and the CSV give
// a composition.
std::string CompositionText(const Composition& composition, std::int32_t n) {
    std::string text;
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
    first = std::clamp<std::int64_t>(first, 0, std::max<std::int64_t>(total - 1, 0));
    const std::int64_t end = std::min(total, first + std::max<std::int64_t>(count, 0));
    json rows = json::array();
    for (std::int64_t k = first; k < end; ++k) {
        const std::size_t index = analysis.order[static_cast<std::size_t>(k)];
        const CompositionGroup& group = groups[index];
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
