// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/a5_command.h"

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "cli/rate_listing.h"
#include "korvex/every_value.h"
#include "korvex/specific_rate.h"
#include "korvex/texts.h"
#include "plot/every_value_plot_svg.h"
#include "plot/rate_histogram_svg.h"
#ifdef KORVEX_CLI_PNG
#include "plot/every_value_plot_png.h"
#include "plot/rate_histogram_png.h"
#endif

namespace korvex::cli {
namespace {

// How many values of the file a hint names, at most.
constexpr std::size_t kNearestInHint = 10;

// A request as read from its text: a value of the rate, or the rank that
// chooses one.
struct ReadRequest {
    // Exactly one of `value` and `rank` is set: `rank` when the request names a rank, `value`
    // otherwise.
    Rate rate = Rate::kR0;
    std::optional<double> value;
    std::optional<Rank> rank;
    // The request's text as written, repeated in the messages.
    std::string text;
};

// Keeps the order given. A command with only every-value rates passes and yields no requests.
// Values are read with the rate's own option name, so an error names that option.
std::vector<ReadRequest> ReadRequests(const A5Command& command) {
    if (command.requests.empty() && command.every.empty()) {
        throw UsageError(
            "korvex-cli a5: name at least one R0 or lambda with --r0, --r0-rank, --lambda or "
            "--lambda-rank.");
    }
    std::vector<ReadRequest> requests;
    for (const RateRequest& request : command.requests) {
        ReadRequest read;
        read.rate = request.rate;
        read.text = request.text;
        if (request.by_rank) {
            read.rank = ReadRank(request.text);
            // ReadRank returns no rank for text it cannot read, which is turned into a usage error
            // here.
            if (!read.rank) {
                throw UsageError("korvex-cli a5: the rank \"" + request.text +
                                 "\" is not a number from 0 to 1 (such as 0.025 or .975, at most "
                                 "18 decimals).");
            }
        } else {
            read.value = NumberArgument(DescriptionOf(request.rate).value_option, request.text);
        }
        requests.push_back(read);
    }
    return requests;
}

// The analyses of one read, in the order asked.
class Analyses {
  public:
    // Keeps references only: the command, progress and records must outlive the analyses.
    Analyses(const A5Command& command, ConsoleProgress& progress, const RecordSet& records)
        : command_(command), progress_(progress), records_(records) {}

    // Returns false when a rank finds no value (the file holds no life table).
    bool Run(const ReadRequest& request) {
        // The run time is taken from here up to just before the reports are written.
        const auto start = std::chrono::system_clock::now();
        const RateDescription& names = DescriptionOf(request.rate);
        std::optional<double> rank;
        SpecificRate specific{.rate = request.rate};
        if (request.rank) {
            // With no samples there is no position to rank. The caller then stops with
            // kUsageError, and later requests are skipped.
            if (records_.sample_count() < 1) {
                std::cerr << "korvex-cli: the file holds no bootstrap life table, so no "
                          << names.name << " has the rank " << request.text << ".\n";
                return false;
            }
            // RankPosition turns the rank and B into a position in the sorted values of the rate,
            // and the value at that position becomes the specific value.
            specific.value = Distribution(request.rate)
                                 .AtPosition(RankPosition(records_.sample_count(), *request.rank))
                                 .value;
            // The rank is also kept as a number for the entry.
            rank = ReadStrictNumber(request.text);
            if (!command_.json) {
                std::cout << names.name << " at rank " << request.text << ": "
                          << StandardNumberText(specific.value) << "\n"
                          << std::flush;
            }
        } else {
            specific.value = *request.value;
        }
        // `sums_` is shared by every analysis of this read, including the every-value pass.
        const SpecificRateResult result = AnalyseSpecificRate(records_, specific, sums_, progress_);
        const std::string base = SpecificRateReportBase(records_.path(), specific);
        const std::int64_t run_seconds =
            WholeSecondsBetween(start, std::chrono::system_clock::now());
        AnalysisEntry entry{rank, result, WriteA5Reports(records_, result, base, run_seconds)};
        progress_.EndLine();
        if (!command_.json) {
            PrintMessage(std::cout, SpecificRateFinalMessage(result, run_seconds));
        }
        // When no life table matched, the values nearest to the specific one are listed instead.
        if (result.selection.size() == 0) HintNearest(specific);
        // The extra reports join the entry's list before the entry is moved into `entries_`.
        if (command_.csv) entry.reports.push_back(WriteLifeTableCsv(records_, result, base));
        if (command_.plot) WritePictures(result, base, entry.reports);
        entries_.push_back(std::move(entry));
        return true;
    }

    // The tables of every value of the rates asked for, in one pass that
    // also counts C for the analyses after it.
    void RunEvery(const std::vector<Rate>& rates) {
        // With no rates asked, `tables_` stays empty and `sums_` is left untouched.
        if (rates.empty()) return;
        tables_ = AnalyseEveryValue(records_, rates, sums_, progress_);
        progress_.EndLine();
        for (const EveryValueTable& table : tables_) {
            const std::string csv =
                WriteEveryValueCsv(table, EveryValueCsvPath(records_.path(), table.rate));
            if (!command_.json) std::cout << EveryValueSummary(table) << std::flush;
            // The entry keeps a pointer into `tables_`, so `tables_` must not change after this
            // loop.
            tables_written_.push_back({&table, csv});
            if (command_.plot) WriteEveryValuePictures(table, csv);
        }
    }

    const std::vector<AnalysisEntry>& entries() const { return entries_; }
    const std::vector<DistributionEntry>& distributions() const { return tables_written_; }

  private:
    // Each rate's values are sorted once per read, when a rank, a hint or a
    // picture first needs them.
    const RateDistribution& Distribution(Rate rate) {
        // Each rate has its own slot, filled on the first request and reused afterwards.
        std::optional<RateDistribution>& distribution = distributions_[IndexOf(rate)];
        if (!distribution) distribution.emplace(records_, rate);
        return *distribution;
    }

    void HintNearest(SpecificRate specific) {
        const RateDescription& names = DescriptionOf(specific.rate);
        std::cerr << "korvex-cli: no life table has the " << names.name << " "
                  << StandardNumberText(specific.value);
        const std::vector<RateCount> nearest =
            Distribution(specific.rate).Nearest(specific.value, kNearestInHint);
        // An empty list means the file holds no samples.
        if (nearest.empty()) {
            std::cerr << "; the file holds no bootstrap life table.\n";
            return;
        }
        std::cerr << ". The " << names.plural << " of the file nearest to it:\n"
                  << ValueLines(nearest);
    }

    void WritePictures(const SpecificRateResult& result, const std::string& base,
                       std::vector<std::string>& reports) {
        // The specific value, how many life tables matched it and how many were expected, marked
        // on the histogram.
        const plot::SpecificValueMarks marks{result.specific.value, result.selection.size(),
                                             result.figures.expected_count};
        const plot::RateHistogram histogram = plot::MakeRateHistogram(
            Distribution(result.specific.rate), records_.sample_size(), marks, records_.path());
        const std::string svg = base + "_A5.svg";
#ifdef KORVEX_CLI_PNG
        // The drawing application is created on the first PNG and kept for every later picture.
        if (!drawing_) drawing_.emplace();
        const std::string png = base + "_A5.png";
        plot::WriteRateHistogramPictures(histogram, svg, png);
        reports.push_back(svg);
        reports.push_back(png);
#else
        // Without Qt (the Windows build) there is no PNG: --help says so.
        plot::WriteRateHistogramSvg(histogram, svg);
        reports.push_back(svg);
#endif
    }

    void WriteEveryValuePictures(const EveryValueTable& table, const std::string& csv) {
        const plot::EveryValuePlot picture = plot::MakeEveryValuePlot(table, records_.path());
        // Beside the CSV, under its name.
        const std::string base = csv.substr(0, csv.size() - std::string_view(".csv").size());
        const std::string svg = base + ".svg";
#ifdef KORVEX_CLI_PNG
        if (!drawing_) drawing_.emplace();
        plot::WriteEveryValuePictures(picture, svg, base + ".png");
#else
        plot::WriteEveryValueSvg(picture, svg);
#endif
    }

    const A5Command& command_;
    ConsoleProgress& progress_;
    const RecordSet& records_;
    // The sums that every analysis of this read shares.
    SharedSums sums_;
    // One lazily sorted distribution per rate, indexed by IndexOf.
    std::array<std::optional<RateDistribution>, kRateCount> distributions_;
    std::vector<AnalysisEntry> entries_;
    // The every-value tables, which `tables_written_` points into.
    std::vector<EveryValueTable> tables_;
    std::vector<DistributionEntry> tables_written_;
#ifdef KORVEX_CLI_PNG
    std::optional<plot::DrawingApplication> drawing_;
#endif
};

}  // namespace

// The requests are read before the file, so a usage error is reported before any reading. The
// every-value pass runs first, then each request in order. The JSON document is written only when
// every request succeeds.
int RunA5Command(const A5Command& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        const std::vector<ReadRequest> requests = ReadRequests(command);
        const RecordSet records = ReadRecordFile(DialogPath(command.file),
                                                 ReadOptionsFor(command.fix_condition), progress);
        Analyses analyses(command, progress, records);
        analyses.RunEvery(command.every);
        for (const ReadRequest& request : requests) {
            // A rank with no samples ends the command with kUsageError, and no JSON is written.
            if (!analyses.Run(request)) return kUsageError;
        }
        if (command.json) {
            WriteA5JsonDocument(std::cout, records, analyses.entries(), analyses.distributions());
        }
        return kDone;
    });
}

}  // namespace korvex::cli
