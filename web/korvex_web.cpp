// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the engine: plain C functions that take the page's
// choices as texts and numbers and answer with one JSON document each. The
// page shows what comes back and computes nothing of its own, so every rank,
// bin, nearest R0, figure, table row and report is the engine's, as in
// korvex-cli.
//
// Each answer is {"ok": true, ...} or {"ok": false, "failure": {"kind",
// "message"}}; the text stays valid until the next call. The data file lies
// in a folder of the worker's that the user never saw: messages and the JSON
// document name the file and the reports without it.

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvex/failure.h"
#include "korvex/record_file.h"
#include "korvex/specific_rate.h"
#include "korvex/specific_sample.h"
#include "korvex/texts.h"
#include "plot/rate_histogram.h"

using nlohmann::json;

namespace korvex::web {
namespace {

// Told to the worker's script, which posts it to the page (see
// engine_worker.js). A busy worker cannot hear the page, so the page stops a
// run by ending the worker, never through the answer here.
EM_JS(int, korvex_tell_progress, (int stage, double done, double total),
      { return Module.tellProgress(stage, done, total) ? 1 : 0; });

// The page's own stage after the engine's (common/progress.h): the different
// R0s and lambdas counted once a file is read.
constexpr int kCountingStage = 4;

class PageProgress final : public Progress {
  public:
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override {
        return korvex_tell_progress(static_cast<int>(stage), static_cast<double>(done),
                                    static_cast<double>(total)) != 0;
    }
};

// One analysis that the page shows in a panel of its own: kept so that its
// table of different life tables can be sorted and paged.
struct KeptAnalysis {
    SpecificRateResult result;
    std::vector<std::size_t> order;  // of result.grouping.groups, as last sorted
    std::string sorted_by = "group";
    bool descending = false;
};

// What the worker keeps between calls: the file read last, what the analyses
// of that read share, and the analyses the page still shows. One worker
// serves one page, one call at a time.
struct Session {
    std::optional<RecordSet> records;
    std::optional<RateDistribution> distribution;  // of the R0s
    SharedSums sums;
    std::map<int, KeptAnalysis> analyses;
    int next_analysis = 1;
    // A read in steps, from its header to its samples: the parts of the file
    // that other workers read (see engine_worker.js).
    std::unique_ptr<PartedRecordFileReading> reading;
    std::vector<FilePart> parts;
};

// What a worker that reads one part of a file keeps between its calls.
struct PartSession {
    FilePart part;
    std::unique_ptr<FilePartReader> reader;
};

PartSession& ThePartSession() {
    static PartSession session;
    return session;
}

// A part's worker hands over its rows through the worker's script, which
// posts them to the engine's worker (see engine_worker.js).
EM_JS(void, korvex_hand_over_rows,
      (int first_sample, int count, const std::uint8_t* individuals, int individual_bytes,
       const double* r0s, const double* lambdas),
      { Module.handOverRows(first_sample, count, individuals, individual_bytes, r0s, lambdas); });

// Samples handed over by a part's worker at a time: some 5 MB of rows.
constexpr std::int32_t kRowsHandedOver = 1 << 16;

Session& TheSession() {
    static Session session;
    return session;
}

std::string& Answer() {
    static std::string answer;
    return answer;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

const char* Reply(const json& document) {
    // A message may quote bytes of a file that is no text at all (an image):
    // they are shown as U+FFFD rather than failing the answer.
    Answer() = document.dump(-1, ' ', false, json::error_handler_t::replace);
    return Answer().c_str();
}

// `text` without the folder of the data file at `data_path`.
std::string WithoutFolder(std::string text, const std::string& data_path) {
    const std::string folder = std::filesystem::path(data_path).parent_path().string() + "/";
    for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.erase(at, folder.size());
    }
    return text;
}

// The failure being handled, for the page to show.
const char* FailureReply(const std::string& data_path) {
    Failure failure = CurrentFailure();
    failure.message = WithoutFolder(failure.message, data_path);
    const char* kind = "read-or-write";
    if (failure.kind == FailureKind::kRefusedCondition) kind = "refused-condition";
    if (failure.kind == FailureKind::kCancelled) kind = "cancelled";
    return Reply({{"ok", false}, {"failure", {{"kind", kind}, {"message", failure.message}}}});
}

// A wrong choice on the page (a text that is not a number, no file read
// yet): shown beside the control, the page stays as it was.
const char* RefusalReply(const std::string& message, const char* kind = "choice") {
    return Reply({{"ok", false}, {"failure", {{"kind", kind}, {"message", message}}}});
}

// A number as the page shows it: the value, and the text the reports and the
// desktop program write.
json Number(double value) {
    return {{"value", value}, {"text", StandardNumberText(value)}};
}

json R0WithCount(const RateCount& value) {
    return {{"r0", Number(value.value)}, {"life_tables", value.life_tables}};
}

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    if (ParseDecimal(text, value) != DecimalStatus::kOk) return std::nullopt;
    return value;
}

ConditionCorrection CorrectionOf(int choice) {
    switch (choice) {
        case 1:
            return ConditionCorrection::kWithMating;
        case 2:
            return ConditionCorrection::kWithoutMating;
        default:
            return ConditionCorrection::kNone;
    }
}

json RankedR0(const RateDistribution& distribution, const char* rank_text) {
    const std::int64_t position = RankPosition(distribution.life_tables(), *ReadRank(rank_text));
    json ranked = R0WithCount(distribution.AtPosition(position));
    ranked["rank"] = rank_text;
    ranked["position"] = position;
    return ranked;
}

json Histogram(const plot::RateHistogram& histogram) {
    json bins = json::array();
    for (const plot::HistogramBin& bin : histogram.bins) {
        bins.push_back({{"low", bin.low}, {"high", bin.high}, {"life_tables", bin.life_tables}});
    }
    json r0_ticks = json::array();
    for (double tick : histogram.value_ticks) r0_ticks.push_back(Number(tick));
    json count_ticks = json::array();
    for (std::size_t i = 0; i < histogram.count_ticks.size(); ++i) {
        count_ticks.push_back(
            {{"value", histogram.count_ticks[i]}, {"text", histogram.count_tick_texts[i]}});
    }
    json marked = nullptr;
    if (histogram.specific_value_bin) marked = *histogram.specific_value_bin;
    return {{"title", histogram.title},
            {"subtitle", histogram.subtitle},
            {"bins", bins},
            {"tallest", histogram.tallest},
            {"specific_r0_bin", marked},
            {"notes", histogram.notes},
            {"r0_ticks", r0_ticks},
            {"count_ticks", count_ticks}};
}

// B and n, the different R0s and lambdas, the R0s as korvex-cli r0 lists
// them, and their histogram.
json FileSummary(const Session& session) {
    const RecordSet& records = *session.records;
    const RateDistribution& distribution = *session.distribution;
    json summary = {{"file", FileName(records.path())},
                    {"condition", records.condition()},
                    {"life_tables", distribution.life_tables()},
                    {"sample_size", records.sample_size()},
                    {"different_r0s", distribution.values().size()},
                    {"different_lambdas", session.sums.different_values->of(Rate::kLambda)},
                    {"histogram", Histogram(plot::MakeRateHistogram(
                                      distribution, records.sample_size(), records.path()))}};
    if (distribution.life_tables() == 0) return summary;
    summary["smallest"] = R0WithCount(distribution.values().front());
    summary["largest"] = R0WithCount(distribution.values().back());
    summary["ranks"] = json::array();
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        summary["ranks"].push_back(RankedR0(distribution, rank));
    }
    return summary;
}

// Different R0s of the file from index `first` (0-based, in ascending
// order), at most `count`, each with its life tables and the positions that
// it holds among all B R0s in ascending order.
json R0ListPage(const RateDistribution& distribution, std::int64_t first, std::int64_t count) {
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
        json entry = R0WithCount(value);
        entry["index"] = i;
        entry["first_position"] = position;
        entry["last_position"] = position + value.life_tables - 1;
        position += value.life_tables;
        values.push_back(entry);
    }
    return {{"ok", true}, {"first", first}, {"total", total}, {"values", values}};
}

json ReportFiles(const std::vector<std::string>& paths) {
    json reports = json::array();
    for (const std::string& path : paths) {
        reports.push_back({{"name", FileName(path)}, {"path", path}});
    }
    return reports;
}

// How many R0s are offered when none is the one asked for.
constexpr std::size_t kNearestShown = 10;

std::int64_t SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                            start)
        .count();
}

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

// Rows first..first+count of an analysis's table, in its order.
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

// Writes korvex-cli's JSON document of one analysis beside its reports,
// the paths without the worker's folder.
std::string WriteJsonDocument(const RecordSet& records, const AnalysisEntry& entry,
                              const std::string& report_base) {
    ReportFile file(report_base + "_A5.json");
    file.Write(WithoutFolder(A5JsonDocument(records, {entry}), records.path()));
    file.Close();
    return file.path();
}

}  // namespace
}  // namespace korvex::web

using namespace korvex;
using namespace korvex::web;

extern "C" {

// The file's condition line, and whether it must be corrected before the
// file can be read; a file that does not begin as a record file is refused
// here with the reader's message.
EMSCRIPTEN_KEEPALIVE const char* korvex_condition_line(const char* path) {
    try {
        const RecordFileHeader header = ReadRecordFileHeader(path);
        return Reply({{"ok", true},
                      {"condition", header.condition},
                      {"accepted", IsAcceptedCondition(header.condition)}});
    } catch (...) {
        return FailureReply(path);
    }
}

// A file is read in steps, its parts by other workers when it is large:
//
//   korvex_read_header     here: the condition line, B and n, and the parts
//   korvex_part_first_label     in each part's worker: the part's first label
//   korvex_limit_part_rows here: the rows each part may store
//   korvex_part_store      in each part's worker: its samples, handed over in
//                          batches that korvex_part_rows places in the record set
//   korvex_read_samples    here: the reading in order that takes the parts,
//                          and the summary
//
// A file too small to share has no parts: korvex_read_samples reads it all.

// Reads the header (correction: 0 none, 1 with mating, 2 without) and plans
// the parts for `readers` workers: {"ok", "samples", "sample_size", "parts":
// [{"begin", "end"}]}. The file read before is dropped first, so that two
// never take memory at once.
EMSCRIPTEN_KEEPALIVE const char* korvex_read_header(const char* path, int correction, int readers) {
    Session& session = TheSession();
    session = Session{};
    try {
        session.records.emplace();
        session.reading = std::make_unique<PartedRecordFileReading>(
            path, ReadOptions{.correction = CorrectionOf(correction)});
        session.parts = session.reading->ReadHeader(
            *session.records, {.threads = static_cast<unsigned>(std::max(readers, 1))});
        json parts = json::array();
        for (const FilePart& part : session.parts) {
            parts.push_back({{"begin", part.begin}, {"end", part.end}});
        }
        return Reply({{"ok", true},
                      {"samples", session.records->sample_count()},
                      {"sample_size", session.records->sample_size()},
                      {"parts", parts}});
    } catch (...) {
        session = Session{};
        return FailureReply(path);
    }
}

// Takes each part's first label, [[first_sample, first_label], ...] in the
// order of the parts, and answers the row below which each part stores:
// {"ok", "last_rows": [...]}.
EMSCRIPTEN_KEEPALIVE const char* korvex_limit_part_rows(const char* first_labels) {
    Session& session = TheSession();
    const json labels = json::parse(first_labels, nullptr, false);
    if (!session.records || !labels.is_array() || labels.size() != session.parts.size()) {
        return RefusalReply("The parts do not match the file being read.");
    }
    try {
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].first_sample = labels[k].at(0).get<std::int32_t>();
            session.parts[k].first_label = labels[k].at(1).get<std::uint64_t>();
        }
    } catch (const json::exception&) {
        return RefusalReply("The parts do not match the file being read.");
    }
    json last_rows = json::array();
    for (FilePart& part : session.parts) {
        part.last_row = part.first_sample == 0
                            ? 0
                            : PartRowLimit(session.parts, part, session.records->sample_count());
        last_rows.push_back(part.last_row);
    }
    return Reply({{"ok", true}, {"last_rows", last_rows}});
}

// Where the rows of samples first_sample.. (count of them) that part `part`
// handed over are copied: {"ok", "individuals", "r0s", "lambdas"}, addresses
// in this worker's memory; refused beyond the rows of that part.
EMSCRIPTEN_KEEPALIVE const char* korvex_part_rows(int part, int first_sample, int count) {
    Session& session = TheSession();
    if (!session.records || part < 0 || static_cast<std::size_t>(part) >= session.parts.size()) {
        return RefusalReply("No such part.");
    }
    const FilePart& own = session.parts[static_cast<std::size_t>(part)];
    if (count < 1 || own.first_sample == 0 || first_sample < own.first_sample ||
        static_cast<std::int64_t>(first_sample) + count > own.last_row) {
        return RefusalReply("Rows beyond the part's own.");
    }
    const RecordSet::Rows rows = session.records->rows_from(first_sample);
    return Reply({{"ok", true},
                  {"individuals", reinterpret_cast<std::uintptr_t>(rows.individuals)},
                  {"r0s", reinterpret_cast<std::uintptr_t>(rows.r0s)},
                  {"lambdas", reinterpret_cast<std::uintptr_t>(rows.lambdas)}});
}

// Reads every sample in order, taking what each part's worker stored,
// [[stored, stop], ...] in the order of the parts, and answers with the
// file's summary, the number of parts and how many samples were taken from
// them.
EMSCRIPTEN_KEEPALIVE const char* korvex_read_samples(const char* stored) {
    Session& session = TheSession();
    if (!session.reading) return RefusalReply("Choose a bootstrap record file first.");
    const std::string path = session.records->path();
    try {
        const json done = json::parse(stored);
        if (done.size() != session.parts.size()) {
            return RefusalReply("The parts do not match the file being read.");
        }
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].stored = done[k][0].get<std::int32_t>();
            session.parts[k].stop = done[k][1].get<std::uint64_t>();
        }
        PageProgress progress;
        const std::int32_t taken =
            session.reading->ReadSamples(*session.records, session.parts, progress);
        const std::size_t parts = session.parts.size();
        session.reading.reset();
        session.parts.clear();
        korvex_tell_progress(kCountingStage, 0, 1);
        session.distribution.emplace(*session.records, Rate::kR0);
        // Counted now for the summary; the analyses of this read take it from here.
        session.sums.different_values = CountDifferentValues(*session.records);
        korvex_tell_progress(kCountingStage, 1, 1);
        return Reply({{"ok", true},
                      {"summary", FileSummary(session)},
                      {"parts", parts},
                      {"read_by_part_workers", taken}});
    } catch (...) {
        session = Session{};
        return FailureReply(path);
    }
}

// In a part's worker: opens the file, B and n as korvex_read_header found
// them, and reads the first label of the part from `begin` to `end`:
// {"ok", "first_sample", "first_label"} (first_sample 0: none).
EMSCRIPTEN_KEEPALIVE const char* korvex_part_first_label(const char* path, int samples,
                                                         int sample_size, double begin,
                                                         double end) {
    PartSession& session = ThePartSession();
    session = PartSession{};
    session.part = {.begin = static_cast<std::uint64_t>(begin),
                    .end = static_cast<std::uint64_t>(end)};
    try {
        session.reader = std::make_unique<FilePartReader>(
            path, RecordCounts{.samples = samples, .sample_size = sample_size}, session.part);
        session.reader->ReadFirstLabel();
    } catch (...) {
        session.part.first_sample = 0;  // the engine's worker reads the part itself
    }
    return Reply({{"ok", true},
                  {"first_sample", session.part.first_sample},
                  {"first_label", session.part.first_label}});
}

// In a part's worker: stores the part's samples below `last_row`, handing
// them over as they come, and answers {"ok", "stored", "stop"}. The worker's
// script hands the file's bytes to the engine as they come: `available` says
// how far from the file's start they go (less than 0: the whole file). Where
// the next sample may lie beyond them, it answers {"ok", "paused"}, and the
// next call, with the same `last_row` and more bytes, goes on there.
EMSCRIPTEN_KEEPALIVE const char* korvex_part_store(int last_row, double available) {
    PartSession& session = ThePartSession();
    session.part.last_row = last_row;
    try {
        if (session.reader) {
            const std::uint64_t bytes = session.part.end - session.part.begin;
            const bool done = session.reader->StoreSamples(
                kRowsHandedOver,
                [](const PartRows& rows) {
                    korvex_hand_over_rows(rows.first_sample, rows.count, rows.individuals,
                                          rows.count * static_cast<int>(RecordSet::kRowBytes),
                                          rows.r0s, rows.lambdas);
                },
                [bytes](std::uint64_t done_bytes) {
                    korvex_tell_progress(static_cast<int>(Stage::kReading),
                                         static_cast<double>(done_bytes),
                                         static_cast<double>(bytes));
                },
                available < 0 ? kAllAvailable : static_cast<std::uint64_t>(available));
            if (!done) return Reply({{"ok", true}, {"paused", true}});
        }
    } catch (...) {
        session.part.stored = 0;  // the engine's worker reads the part itself
    }
    session.reader.reset();
    return Reply({{"ok", true}, {"stored", session.part.stored}, {"stop", session.part.stop}});
}

// The R0 at a rank from 0 to 1 typed as text ("0.975"), by the one rank rule.
EMSCRIPTEN_KEEPALIVE const char* korvex_r0_at_rank(const char* rank_text) {
    const Session& session = TheSession();
    if (!session.distribution) return RefusalReply("Choose a bootstrap record file first.");
    if (session.distribution->life_tables() == 0) {
        return RefusalReply("The file holds no bootstrap life table, so no R0.");
    }
    if (!ReadRank(rank_text)) {
        return RefusalReply(std::string("A rank is a number from 0 to 1, such as 0.975, not \"") +
                            rank_text + "\".");
    }
    return Reply({{"ok", true}, {"ranked", RankedR0(*session.distribution, rank_text)}});
}

// A page of the list of the file's different R0s in ascending order: from
// index `first`, or, when `near_text` is a number, the page around the R0
// nearest to it.
EMSCRIPTEN_KEEPALIVE const char* korvex_r0_list(double first, int count, const char* near_text) {
    const Session& session = TheSession();
    if (!session.distribution) return RefusalReply("Choose a bootstrap record file first.");
    const RateDistribution& distribution = *session.distribution;
    auto start = static_cast<std::int64_t>(first);
    std::optional<std::int64_t> nearest_index;
    if (std::string_view(near_text).size() > 0) {
        const std::optional<double> near = ReadNumber(near_text);
        if (!near) {
            return RefusalReply(std::string("An R0 is a number such as 2.25, not \"") + near_text +
                                "\".");
        }
        const std::vector<RateCount> nearest = distribution.Nearest(*near, 1);
        if (!nearest.empty()) {
            const auto at = std::lower_bound(
                distribution.values().begin(), distribution.values().end(), nearest.front().value,
                [](const RateCount& value, double r0) { return value.value < r0; });
            nearest_index = at - distribution.values().begin();
            start = *nearest_index - count / 2;
        }
    }
    json page = R0ListPage(distribution, start, count);
    page["nearest_index"] = nearest_index ? json(*nearest_index) : json(nullptr);
    return Reply(page);
}

// After a read, while the page shows the file: the sum C over all
// compositions, which every A5 analysis of the file needs and which is most
// of its work, so that the analysis asked for next finds it done. {"ok"}; a
// failure is left to that analysis, which tells it.
EMSCRIPTEN_KEEPALIVE const char* korvex_prepare_sums() {
    Session& session = TheSession();
    if (session.records) {
        try {
            NoProgress quiet;
            PrepareSharedSums(*session.records, session.sums, quiet);
        } catch (...) {
            // Counted again, and told, by the analysis.
        }
    }
    return Reply({{"ok", true}});
}

// The A5 analysis of the R0 typed (`rank_text`: the rank that chose it, or
// ""): figures, the histogram, the nearest R0s when no life table has it, the
// first rows of its table of different life tables, and the four reports,
// korvex-cli's CSV and its JSON document written beside the file. The
// analysis is kept for its table until the page forgets it.
EMSCRIPTEN_KEEPALIVE const char* korvex_analyse(const char* r0_text, const char* rank_text,
                                                int rows) {
    Session& session = TheSession();
    if (!session.records) return RefusalReply("Choose a bootstrap record file first.");
    const std::optional<double> specific_r0 = ReadNumber(r0_text);
    if (!specific_r0) {
        return RefusalReply(std::string("The specific R0 must be a number such as 2.25, not \"") +
                            r0_text + "\".");
    }
    std::optional<double> rank;
    if (std::string_view(rank_text).size() > 0) rank = ReadNumber(rank_text);
    try {
        const auto start = std::chrono::steady_clock::now();
        PageProgress progress;
        const RecordSet& records = *session.records;
        KeptAnalysis kept{.result = AnalyseSpecificRate(records,
                                                        {.rate = Rate::kR0, .value = *specific_r0},
                                                        session.sums, progress)};
        const SpecificRateResult& result = kept.result;
        const std::int64_t run_seconds = SecondsSince(start);
        const std::string base =
            SpecificRateReportBase(records.path(), {.rate = Rate::kR0, .value = *specific_r0});
        AnalysisEntry entry{rank, result, WriteA5Reports(records, result, base, run_seconds)};
        entry.reports.push_back(WriteLifeTableCsv(records, result, base));
        std::vector<std::string> files = entry.reports;
        files.push_back(WriteJsonDocument(records, entry, base));
        json nearest = json::array();
        if (result.figures.observed_count == 0) {
            for (const RateCount& near :
                 session.distribution->Nearest(*specific_r0, kNearestShown)) {
                nearest.push_back(R0WithCount(near));
            }
        }
        const plot::SpecificValueMarks marks{
            .specific_value = *specific_r0,
            .observed = static_cast<std::int64_t>(result.figures.observed_count),
            .expected = result.figures.expected_count};
        SortGroups(kept, "group", false);
        const int id = session.next_analysis++;
        const std::string name = FileName(base);
        const json answer(
            {{"ok", true},
             {"analysis", id},
             {"specific_r0", Number(*specific_r0)},
             {"rank", rank_text},
             {"figures",
              {{"B", Number(result.figures.bootstrap_samples)},
               {"n", Number(result.figures.sample_size)},
               {"S", Number(result.figures.observed_count)},
               {"different_life_tables", Number(result.figures.different_life_tables)},
               {"A", Number(result.figures.all_compositions_sum)},
               {"C", Number(result.figures.bootstrap_sum)},
               {"D", Number(result.figures.specific_sum)},
               {"E", Number(result.figures.probability_of_bootstrap)},
               {"F", Number(result.figures.probability_among_all)},
               {"G", Number(result.figures.probability_within_bootstrap)},
               {"H", Number(result.figures.expected_count)}}},
             {"different_lambdas", result.different_values.of(Rate::kLambda)},
             {"nearest", nearest},
             {"histogram",
              Histogram(plot::MakeRateHistogram(*session.distribution, records.sample_size(), marks,
                                                records.path()))},
             {"final_message", SpecificRateFinalMessage(result, run_seconds)},
             {"life_tables", GroupRows(kept, records.sample_size(), 0, rows)},
             {"reports", ReportFiles(files)},
             {"picture_names", {{"svg", name + "_A5.svg"}, {"png", name + "_A5.png"}}},
             {"bundle_name", name + "_A5.zip"}});
        // Kept last: the answer above reads the result where it is.
        session.analyses.emplace(id, std::move(kept));
        return Reply(answer);
    } catch (...) {
        return FailureReply(session.records->path());
    }
}

// Rows of a kept analysis's table of different life tables, sorted by a
// column ("group", "first_sample", "tally", "r0", "lambda", "coefficient",
// "composition"), from row `first`.
EMSCRIPTEN_KEEPALIVE const char* korvex_life_tables(int analysis, const char* column,
                                                    int descending, double first, int count) {
    Session& session = TheSession();
    const auto kept = session.analyses.find(analysis);
    if (kept == session.analyses.end()) {
        // After a cancelled run the page reads the file again in a new
        // worker, which has no analysis yet: it analyses the R0 again.
        return RefusalReply("This analysis is no longer held; analyse its R0 again.",
                            "unknown-analysis");
    }
    if (GroupColumns().find(column) == GroupColumns().end()) {
        return RefusalReply(std::string("No column \"") + column + "\" to sort by.");
    }
    if (kept->second.sorted_by != column || kept->second.descending != (descending != 0)) {
        SortGroups(kept->second, column, descending != 0);
    }
    json answer = GroupRows(kept->second, session.records->sample_size(),
                            static_cast<std::int64_t>(first), count);
    answer["ok"] = true;
    answer["analysis"] = analysis;
    return Reply(answer);
}

// Drops a kept analysis, whose panel the page has closed.
EMSCRIPTEN_KEEPALIVE const char* korvex_forget_analysis(int analysis) {
    TheSession().analyses.erase(analysis);
    return Reply({{"ok", true}});
}

// The multinomial coefficient of the samples named in `numbers_text` (whole
// numbers in increasing order, separated by blanks or commas), read from the
// file in one pass, and their report. `last_r0_text` is the specific R0 of
// the last A5 analysis ("" before any), which the report's name carries.
EMSCRIPTEN_KEEPALIVE const char* korvex_specific_samples(const char* path, const char* numbers_text,
                                                         const char* last_r0_text, int correction) {
    std::vector<SampleNumber> numbers;
    std::string text = numbers_text;
    for (char& c : text) {
        if (c == ',' || c == '\n' || c == '\t' || c == ';') c = ' ';
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        const std::string_view word(text.data() + begin, end - begin);
        if (!ReadNumber(word)) {
            return RefusalReply("A sample number such as 3, not \"" + std::string(word) + "\".");
        }
        numbers.push_back(ReadSampleNumber(word));
        at = end;
    }
    if (numbers.empty())
        return RefusalReply("Type the numbers of one or more samples, such as 3 7.");
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (!numbers[k].in_range || !numbers[k].positive) {
            return RefusalReply("Sample numbers start at 1; \"" + numbers[k].text +
                                "\" names no sample.");
        }
        if (k > 0 && numbers[k].value <= numbers[k - 1].value) {
            return RefusalReply("Type the sample numbers in increasing order (" +
                                numbers[k - 1].text + " comes before " + numbers[k].text + ").");
        }
    }
    double last_specific_r0 = 0;
    if (std::string_view(last_r0_text).size() > 0) {
        const std::optional<double> r0 = ReadNumber(last_r0_text);
        if (!r0) return RefusalReply("The last specific R0 is not a number.");
        last_specific_r0 = *r0;
    }
    try {
        PageProgress progress;
        const SpecificSampleRequest request{.path = path,
                                            .read = {.correction = CorrectionOf(correction)},
                                            .first = numbers.front(),
                                            .last_specific_r0 = last_specific_r0};
        numbers.erase(numbers.begin());
        const SpecificSampleResult result =
            FindSpecificSamples(request, SamplesFromList(std::move(numbers)), progress);
        json found = json::array();
        for (const SampleResult& sample : result.found) {
            found.push_back({{"sample", sample.sample},
                             {"coefficient", Number(sample.coefficient)},
                             {"r0", Number(sample.r0)},
                             {"lambda", Number(sample.lambda)},
                             {"message", SampleResultText(sample)}});
        }
        json missing = nullptr;
        if (result.missing) missing = SampleNotFoundText(*result.missing, result.sample_count);
        return Reply({{"ok", true},
                      {"found", found},
                      {"missing", missing},
                      {"life_tables", result.sample_count},
                      {"reports", ReportFiles({result.report_path})}});
    } catch (...) {
        return FailureReply(path);
    }
}

}  // extern "C"
