// SPDX-License-Identifier: GPL-3.0-or-later
// The requests the page can make of the engine, each with its fields and
// what answers it. The page and its workers name a request and its fields in
// a JSON document; this table is the one place that says what they are.
#include "requests.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "answers.h"
#include "browser_calls.h"
#include "korvex/failure.h"
#include "korvex/specific_sample.h"
#include "korvex/texts.h"
#include "plot/rate_histogram.h"
#include "plot/rate_histogram_svg.h"
#include "rates.h"

namespace korvex::web {
namespace {

// --- answers that refuse ------------------------------------------------------

json Refusal(const std::string& message, const char* kind = "choice") {
    return {{"ok", false}, {"failure", {{"kind", kind}, {"message", message}}}};
}

// The engine's failure being handled, without the worker's folder.
json FailureAnswer(const std::string& data_path) {
    Failure failure = CurrentFailure();
    failure.message = WithoutFolder(failure.message, data_path);
    const char* kind = "read-or-write";
    if (failure.kind == FailureKind::kRefusedCondition) kind = "refused-condition";
    if (failure.kind == FailureKind::kCancelled) kind = "cancelled";
    return Refusal(failure.message, kind);
}

json Done(json answer = json::object()) {
    answer["ok"] = true;
    return answer;
}

const char* const kNoFile = "Choose a bootstrap record file first.";

// --- the rules of the page's choices -------------------------------------------

// The condition-line choices, as the page names them.
std::optional<ConditionCorrection> CorrectionByName(std::string_view name) {
    if (name == "none") return ConditionCorrection::kNone;
    if (name == "with-mating") return ConditionCorrection::kWithMating;
    if (name == "without-mating") return ConditionCorrection::kWithoutMating;
    return std::nullopt;
}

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

// --- reading a file ----------------------------------------------------------------

json ConditionLine(const json& request, PageState&) {
    const RecordFileHeader header = ReadRecordFileHeader(request["path"]);
    return Done(
        {{"condition", header.condition}, {"accepted", IsAcceptedCondition(header.condition)}});
}

// Reads the header and plans the parts for `readers` workers. The file read
// before is dropped first, so that two never take memory at once.
json ReadHeader(const json& request, PageState& state) {
    Session& session = state.session;
    session = Session{};
    const std::optional<ConditionCorrection> correction =
        CorrectionByName(request["correction"].get<std::string>());
    if (!correction) return Refusal("No condition-line choice is named so.", "request");
    try {
        session.records.emplace();
        session.reading = std::make_unique<PartedRecordFileReading>(
            request["path"], ReadOptions{.correction = *correction});
        const int readers = request["readers"];
        session.parts = session.reading->ReadHeader(
            *session.records, {.threads = static_cast<unsigned>(std::max(readers, 1))});
    } catch (...) {
        session = Session{};
        throw;
    }
    json parts = json::array();
    for (const FilePart& part : session.parts) {
        parts.push_back({{"begin", part.begin}, {"end", part.end}});
    }
    return Done({{"samples", session.records->sample_count()},
                 {"sample_size", session.records->sample_size()},
                 {"parts", parts}});
}

const char* const kPartsMismatch = "The parts do not match the file being read.";

// Takes each part's first label, [[first_sample, first_label], ...] in the
// order of the parts, and answers the row below which each part stores.
json LimitPartRows(const json& request, PageState& state) {
    Session& session = state.session;
    const json& labels = request["first_labels"];
    if (!session.records || labels.size() != session.parts.size()) {
        return Refusal(kPartsMismatch, "request");
    }
    try {
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].first_sample = labels[k].at(0).get<std::int32_t>();
            session.parts[k].first_label = labels[k].at(1).get<std::uint64_t>();
        }
    } catch (const json::exception&) {
        return Refusal(kPartsMismatch, "request");
    }
    json last_rows = json::array();
    for (FilePart& part : session.parts) {
        part.last_row = part.first_sample == 0
                            ? 0
                            : PartRowLimit(session.parts, part, session.records->sample_count());
        last_rows.push_back(part.last_row);
    }
    return Done({{"last_rows", last_rows}});
}

// Where the rows that a part's worker handed over are copied: addresses in
// this worker's memory; refused beyond the rows of that part.
json WhereRowsGo(const json& request, PageState& state) {
    Session& session = state.session;
    const int part = request["part"];
    const int first_sample = request["first_sample"];
    const int count = request["count"];
    if (!session.records || part < 0 || static_cast<std::size_t>(part) >= session.parts.size()) {
        return Refusal("No such part.", "request");
    }
    const FilePart& own = session.parts[static_cast<std::size_t>(part)];
    if (count < 1 || own.first_sample == 0 || first_sample < own.first_sample ||
        static_cast<std::int64_t>(first_sample) + count > own.last_row) {
        return Refusal("Rows beyond the part's own.", "request");
    }
    const RecordSet::Rows rows = session.records->rows_from(first_sample);
    return Done({{"individuals", reinterpret_cast<std::uintptr_t>(rows.individuals)},
                 {"r0s", reinterpret_cast<std::uintptr_t>(rows.r0s)},
                 {"lambdas", reinterpret_cast<std::uintptr_t>(rows.lambdas)}});
}

// Reads every sample in order, taking what each part's worker stored,
// [[stored, stop], ...] in the order of the parts, and answers with the
// file's summary, the number of parts and how many samples were taken from
// them.
json ReadSamples(const json& request, PageState& state) {
    Session& session = state.session;
    if (!session.reading) return Refusal(kNoFile);
    const json& done = request["stored"];
    if (done.size() != session.parts.size()) return Refusal(kPartsMismatch, "request");
    try {
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].stored = done[k].at(0).get<std::int32_t>();
            session.parts[k].stop = done[k].at(1).get<std::uint64_t>();
        }
        PageProgress progress;
        const std::int32_t taken =
            session.reading->ReadSamples(*session.records, session.parts, progress);
        const std::size_t parts = session.parts.size();
        session.reading.reset();
        session.parts.clear();
        // The different values of each rate counted, and sorted, for the
        // summary; the analyses of this read take them from here.
        TellProgress(Stage::kCounting, 0, 1);
        for (const RateDescription& rate : kRates) {
            session.distributions[IndexOf(rate.rate)].emplace(*session.records, rate.rate);
        }
        session.sums.different_values = CountDifferentValues(*session.records);
        TellProgress(Stage::kCounting, 1, 1);
        return Done({{"summary", FileSummaryJson(session)},
                     {"parts", parts},
                     {"read_by_part_workers", taken}});
    } catch (...) {
        session = Session{};
        throw;
    }
}

// After a read, while the page shows the file: the sum C over all
// compositions, which every A5 analysis of the file needs and which is most
// of its work, so that the analysis asked for next finds it done. A failure
// is left to that analysis, which reports it.
json PrepareSums(const json&, PageState& state) {
    Session& session = state.session;
    if (session.records) {
        try {
            NoProgress quiet;
            PrepareSharedSums(*session.records, session.sums, quiet);
        } catch (...) {
            // Counted again, and reported, by the analysis.
        }
    }
    return Done();
}

// --- a part's worker ----------------------------------------------------------------

// Samples handed over by a part's worker at a time: some 5 MB of rows.
constexpr std::int32_t kRowsHandedOver = 1 << 16;

// Opens the file, B and n as read_header found them, and reads the first
// label of the part from `begin` to `end` (first_sample 0: none).
json PartFirstLabel(const json& request, PageState& state) {
    PartSession& session = state.part;
    session = PartSession{};
    session.part = {.begin = request["begin"].get<std::uint64_t>(),
                    .end = request["end"].get<std::uint64_t>()};
    try {
        session.reader = std::make_unique<FilePartReader>(
            request["path"],
            RecordCounts{.samples = request["samples"], .sample_size = request["sample_size"]},
            session.part);
        session.reader->ReadFirstLabel();
    } catch (...) {
        session.part.first_sample = 0;  // the engine's worker reads the part itself
    }
    return Done(
        {{"first_sample", session.part.first_sample}, {"first_label", session.part.first_label}});
}

// Stores the part's samples below `last_row`, handing them over as they
// come. The worker's script hands the file's bytes to the engine as they
// come: `available` says how far from the file's start they go (less than 0:
// the whole file). Where the next sample may lie beyond them, the answer is
// {"paused": true}, and the next request, with the same `last_row` and more
// bytes, goes on there.
json PartStore(const json& request, PageState& state) {
    PartSession& session = state.part;
    session.part.last_row = request["last_row"];
    const double available = request["available"];
    try {
        if (session.reader) {
            const std::uint64_t bytes = session.part.end - session.part.begin;

            const bool done = session.reader->StoreSamples(
                kRowsHandedOver,
                [](const PartRows& rows) {
                    HandOverRows(rows.first_sample, rows.count, rows.individuals,
                                 rows.count * static_cast<int>(RecordSet::kRowBytes), rows.r0s,
                                 rows.lambdas);
                },
                [&](std::uint64_t done_bytes) {
                    TellProgress(Stage::kReading, static_cast<double>(done_bytes),
                                 static_cast<double>(bytes));
                },
                available < 0 ? kAllAvailable : static_cast<std::uint64_t>(available));
            if (!done) return Done({{"paused", true}});
        }
    } catch (...) {
        session.part.stored = 0;  // the engine's worker reads the part itself
    }
    session.reader.reset();
    return Done({{"stored", session.part.stored}, {"stop", session.part.stop}});
}

// --- the values of a rate --------------------------------------------------------------

// The rate a request names; nothing when it names none.
std::optional<Rate> RequestedRate(const json& request) {
    return RateByKey(request["rate"].get<std::string>());
}

json NoSuchRate(const json& request) {
    return Refusal("No rate is named \"" + request["rate"].get<std::string>() +
                       "\"; the rates are " + RateKeys() + ".",
                   "request");
}

// A value of the file to quote as an example in a refusal: its median.
std::string ExampleOf(const RateDistribution& distribution) {
    if (distribution.life_tables() == 0) return "2.25";
    const RateCount& median =
        distribution.AtPosition(RankPosition(distribution.life_tables(), *ReadRank("0.5")));
    return StandardNumberText(median.value);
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
            return Refusal("Values are numbers such as " + ExampleOf(distribution) + ", not \"" +
                           near_text + "\".");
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

// --- the A5 analysis ------------------------------------------------------------------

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
        return Refusal("The specific " + std::string(DescriptionOf(*rate).name) +
                       " must be a number such as " + ExampleOf(session.distribution(*rate)) +
                       ", not \"" + value_text + "\".");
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

// --- specific samples ----------------------------------------------------------------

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
        return Refusal("A sample number such as 3, not \"" + *list.not_a_number + "\".");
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

// --- the table of requests ------------------------------------------------------------

enum class FieldKind {
    kText,    // a JSON string
    kNumber,  // any JSON number
    kWhole,   // a whole JSON number
    kFlag,    // true or false
    kList,    // a JSON array
};

struct Field {
    const char* name;
    FieldKind kind;
};

struct RequestKind {
    const char* name;
    std::vector<Field> fields;
    json (*answer)(const json& request, PageState& state);
};

using enum FieldKind;

const std::vector<RequestKind>& Requests() {
    static const std::vector<RequestKind> requests = {
        {"condition_line", {{"path", kText}}, ConditionLine},
        {"read_header", {{"path", kText}, {"correction", kText}, {"readers", kWhole}}, ReadHeader},
        {"part_first_label",
         {{"path", kText},
          {"samples", kWhole},
          {"sample_size", kWhole},
          {"begin", kWhole},
          {"end", kWhole}},
         PartFirstLabel},
        {"limit_part_rows", {{"first_labels", kList}}, LimitPartRows},
        {"part_store", {{"last_row", kWhole}, {"available", kNumber}}, PartStore},
        {"part_rows", {{"part", kWhole}, {"first_sample", kWhole}, {"count", kWhole}}, WhereRowsGo},
        {"read_samples", {{"stored", kList}}, ReadSamples},
        {"prepare_sums", {}, PrepareSums},
        {"value_at_rank", {{"rate", kText}, {"rank", kText}}, ValueAtRank},
        {"value_list",
         {{"rate", kText}, {"first", kWhole}, {"count", kWhole}, {"near", kText}},
         ValueList},
        {"analyse",
         {{"rate", kText}, {"value", kText}, {"rank", kText}, {"rows", kWhole}},
         Analyse},
        {"life_tables",
         {{"analysis", kWhole},
          {"column", kText},
          {"descending", kFlag},
          {"first", kWhole},
          {"count", kWhole}},
         LifeTables},
        {"forget_analysis", {{"analysis", kWhole}}, ForgetAnalysis},
        {"specific_samples",
         {{"path", kText}, {"numbers", kText}, {"last_r0", kText}, {"correction", kText}},
         SpecificSamples},
    };
    return requests;
}

const char* KindWords(FieldKind kind) {
    switch (kind) {
        case kText:
            return "a text";
        case kNumber:
            return "a number";
        case kWhole:
            return "a whole number";
        case kFlag:
            return "true or false";
        case kList:
            return "a list";
    }
    return "a value";
}

bool HasKind(const json& value, FieldKind kind) {
    switch (kind) {
        case kText:
            return value.is_string();
        case kNumber:
            return value.is_number();
        case kWhole:
            return value.is_number_integer() ||
                   (value.is_number_float() &&
                    value.get<double>() == static_cast<double>(value.get<std::int64_t>()));
        case kFlag:
            return value.is_boolean();
        case kList:
            return value.is_array();
    }
    return false;
}

// What is wrong with a request's fields, or nothing.
std::optional<std::string> WrongField(const RequestKind& kind, const json& request) {
    const std::string named = std::string("The request \"") + kind.name + "\"";
    for (const Field& field : kind.fields) {
        const auto value = request.find(field.name);
        if (value == request.end()) {
            return named + " lacks its field \"" + field.name + "\" (" + KindWords(field.kind) +
                   ").";
        }
        if (!HasKind(*value, field.kind)) {
            return named + " has \"" + field.name + "\" as " + value->type_name() + ", not as " +
                   KindWords(field.kind) + ".";
        }
    }
    for (const auto& item : request.items()) {
        const std::string& name = item.key();
        if (name == "request") continue;
        const bool known = std::any_of(kind.fields.begin(), kind.fields.end(),
                                       [&](const Field& field) { return name == field.name; });
        if (!known) return named + " has no field \"" + name + "\".";
    }
    return std::nullopt;
}

std::string Dumped(const json& answer) {
    // A message may quote bytes of a file that is no text at all (an image):
    // they are shown as U+FFFD rather than failing the answer.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The data file a request is about, for its messages to leave its folder out.
std::string DataPath(const json& request, const PageState& state) {
    const auto path = request.find("path");
    if (path != request.end() && path->is_string()) return *path;
    if (state.session.records) return state.session.records->path();
    return {};
}

}  // namespace

std::string AnswerRequest(std::string_view request_text, PageState& state) {
    const json request = json::parse(request_text, nullptr, false);
    if (!request.is_object() || !request.contains("request") || !request["request"].is_string()) {
        return Dumped(Refusal("A request is a JSON object that names its request.", "request"));
    }
    const std::string name = request["request"];
    const std::vector<RequestKind>& requests = Requests();
    const auto kind = std::find_if(requests.begin(), requests.end(),
                                   [&](const RequestKind& known) { return name == known.name; });
    if (kind == requests.end()) {
        return Dumped(Refusal("No request is named \"" + name + "\".", "request"));
    }
    if (const std::optional<std::string> wrong = WrongField(*kind, request)) {
        return Dumped(Refusal(*wrong, "request"));
    }
    const std::string data_path = DataPath(request, state);
    try {
        return Dumped(kind->answer(request, state));
    } catch (...) {
        try {
            return Dumped(FailureAnswer(data_path));
        } catch (const std::exception& failure) {
            return Dumped(Refusal(failure.what(), "internal"));
        }
    }
}

}  // namespace korvex::web
