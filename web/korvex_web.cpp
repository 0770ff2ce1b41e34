// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the engine: plain C functions that take the page's
// choices as texts and numbers and answer with one JSON document each. The
// page shows what comes back and computes nothing of its own, so every rank,
// bin, nearest R0, figure and report is the engine's, as in korvex-cli.
//
// Each answer is {"ok": true, ...} or {"ok": false, "failure": {"kind",
// "message"}}; the text stays valid until the next call.

#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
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
#include "plot/r0_histogram.h"

using nlohmann::json;

namespace korvex::web {
namespace {

// Told to the worker's script, which posts it to the page (see
// engine_worker.js). A busy worker cannot hear the page, so the page stops a
// run by ending the worker, never through the answer here.
EM_JS(int, korvex_tell_progress, (int stage, double done, double total),
      { return Module.tellProgress(stage, done, total) ? 1 : 0; });

class PageProgress final : public Progress {
  public:
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override {
        return korvex_tell_progress(static_cast<int>(stage), static_cast<double>(done),
                                    static_cast<double>(total)) != 0;
    }
};

// What the worker keeps between calls: the file read last and what the
// analyses of that read share. One worker serves one page, one call at a
// time.
struct Session {
    std::optional<RecordSet> records;
    std::optional<RateDistribution> distribution;  // of the R0s
    SharedSums sums;
};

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
    Answer() = document.dump();
    return Answer().c_str();
}

// The failure being handled, for the page to show. The data file is named
// as the user knows it, without the worker's folder.
const char* FailureReply(const std::string& data_path = "") {
    Failure failure = CurrentFailure();
    for (std::size_t at = 0;
         !data_path.empty() && (at = failure.message.find(data_path, at)) != std::string::npos;) {
        failure.message.replace(at, data_path.size(), FileName(data_path));
    }
    const char* kind = "read-or-write";
    if (failure.kind == FailureKind::kRefusedCondition) kind = "refused-condition";
    if (failure.kind == FailureKind::kCancelled) kind = "cancelled";
    return Reply({{"ok", false}, {"failure", {{"kind", kind}, {"message", failure.message}}}});
}

// A wrong choice on the page (a text that is not a number, no file read
// yet): shown beside the control, the page stays as it was.
const char* RefusalReply(const std::string& message) {
    return Reply({{"ok", false}, {"failure", {{"kind", "choice"}, {"message", message}}}});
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

// B and n, and the R0s as korvex-cli r0 lists them.
json FileSummary(const RecordSet& records, const RateDistribution& distribution) {
    json summary = {{"file", FileName(records.path())},
                    {"condition", records.condition()},
                    {"life_tables", distribution.life_tables()},
                    {"sample_size", records.sample_size()},
                    {"different_r0s", distribution.values().size()}};
    if (distribution.life_tables() == 0) return summary;
    summary["smallest"] = R0WithCount(distribution.values().front());
    summary["largest"] = R0WithCount(distribution.values().back());
    summary["ranks"] = json::array();
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        summary["ranks"].push_back(RankedR0(distribution, rank));
    }
    return summary;
}

json Figures(const SummaryFigures& figures) {
    return {{"B", figures.bootstrap_samples},
            {"n", figures.sample_size},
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

json Histogram(const plot::R0Histogram& histogram) {
    json bins = json::array();
    for (const plot::HistogramBin& bin : histogram.bins) {
        bins.push_back({{"low", bin.low}, {"high", bin.high}, {"life_tables", bin.life_tables}});
    }
    json r0_ticks = json::array();
    for (double tick : histogram.r0_ticks) r0_ticks.push_back(Number(tick));
    json count_ticks = json::array();
    for (std::size_t i = 0; i < histogram.count_ticks.size(); ++i) {
        count_ticks.push_back(
            {{"value", histogram.count_ticks[i]}, {"text", histogram.count_tick_texts[i]}});
    }
    json marked = nullptr;
    if (histogram.specific_r0_bin) marked = *histogram.specific_r0_bin;
    return {{"title", histogram.title},
            {"subtitle", histogram.subtitle},
            {"bins", bins},
            {"tallest", histogram.tallest},
            {"specific_r0_bin", marked},
            {"notes", histogram.notes},
            {"r0_ticks", r0_ticks},
            {"count_ticks", count_ticks}};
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

}  // namespace
}  // namespace korvex::web

using namespace korvex;
using namespace korvex::web;

extern "C" {

// The file's condition line and whether it must be corrected before the file
// can be read.
EMSCRIPTEN_KEEPALIVE const char* korvex_condition_line(const char* path) {
    try {
        const std::string condition = ReadConditionLine(path);
        return Reply(
            {{"ok", true}, {"condition", condition}, {"accepted", IsAcceptedCondition(condition)}});
    } catch (...) {
        return FailureReply(path);
    }
}

// Reads the file (correction: 0 none, 1 with mating, 2 without) and answers
// with its summary. The file read before is dropped first, so that two never
// take memory at once.
EMSCRIPTEN_KEEPALIVE const char* korvex_read_file(const char* path, int correction) {
    Session& session = TheSession();
    session = Session{};
    try {
        PageProgress progress;
        session.records = ReadRecordFile(path, {.correction = CorrectionOf(correction)}, progress);
        session.distribution.emplace(*session.records, Rate::kR0);
        return Reply(
            {{"ok", true}, {"summary", FileSummary(*session.records, *session.distribution)}});
    } catch (...) {
        session = Session{};
        return FailureReply(path);
    }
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

// The A5 analysis of the R0 typed: figures, the histogram, the nearest R0s
// when no life table has it, and the four reports written beside the file.
EMSCRIPTEN_KEEPALIVE const char* korvex_analyse(const char* r0_text) {
    Session& session = TheSession();
    if (!session.records) return RefusalReply("Choose a bootstrap record file first.");
    const std::optional<double> specific_r0 = ReadNumber(r0_text);
    if (!specific_r0) {
        return RefusalReply(std::string("The specific R0 must be a number such as 2.25, not \"") +
                            r0_text + "\".");
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        PageProgress progress;
        const RecordSet& records = *session.records;
        const SpecificRate specific{.rate = Rate::kR0, .value = *specific_r0};
        const SpecificRateResult result =
            AnalyseSpecificRate(records, specific, session.sums, progress);
        const std::int64_t run_seconds = SecondsSince(start);
        const std::vector<std::string> reports = WriteA5Reports(
            records, result, SpecificRateReportBase(records.path(), specific), run_seconds);
        json nearest = json::array();
        if (result.figures.observed_count == 0) {
            for (const RateCount& near :
                 session.distribution->Nearest(*specific_r0, kNearestShown)) {
                nearest.push_back(R0WithCount(near));
            }
        }
        const plot::SpecificR0Marks marks{
            .specific_r0 = *specific_r0,
            .observed = static_cast<std::int64_t>(result.figures.observed_count),
            .expected = result.figures.expected_count};
        return Reply({{"ok", true},
                      {"specific_r0", Number(*specific_r0)},
                      {"figures", Figures(result.figures)},
                      {"different_lambdas", result.different_values.lambdas},
                      {"nearest", nearest},
                      {"histogram",
                       Histogram(plot::MakeR0Histogram(*session.distribution, records.sample_size(),
                                                       marks, records.path()))},
                      {"final_message", SpecificRateFinalMessage(result, run_seconds)},
                      {"reports", ReportFiles(reports)}});
    } catch (...) {
        return FailureReply(session.records->path());
    }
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
