// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/a5_command.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "cli/r0_listing.h"
#include "korvex/specific_r0.h"
#include "korvex/texts.h"
#ifdef KORVEX_CLI_PLOTS
#include "plot/r0_histogram_picture.h"
#endif

namespace korvex::cli {
namespace {

// How many R0s of the file a hint names, at most.
constexpr std::size_t kNearestInHint = 10;

// A request as read from its text: an R0, or the rank that chooses one.
struct ReadRequest {
    std::optional<double> r0;
    std::optional<Rank> rank;
    std::string text;
};

std::vector<ReadRequest> ReadRequests(const A5Command& command) {
    if (command.requests.empty()) {
        throw UsageError("korvex-cli a5: name at least one R0 with --r0 or --r0-rank.");
    }
#ifndef KORVEX_CLI_PLOTS
    if (command.plot)
        throw UsageError("korvex-cli a5: this korvex-cli was built without pictures (--plot).");
#endif
    std::vector<ReadRequest> requests;
    for (const R0Request& request : command.requests) {
        ReadRequest read;
        read.text = request.text;
        if (request.by_rank) {
            read.rank = ReadRank(request.text);
            if (!read.rank) {
                throw UsageError("korvex-cli a5: the rank \"" + request.text +
                                 "\" is not a number from 0 to 1 (such as 0.025 or .975, at most "
                                 "18 decimals).");
            }
        } else {
            read.r0 = NumberArgument("--r0", request.text);
        }
        requests.push_back(read);
    }
    return requests;
}

// The analyses of one read, in the order asked.
class Analyses {
  public:
    Analyses(const A5Command& command, ConsoleProgress& progress, const RecordSet& records)
        : command_(command), progress_(progress), records_(records) {}

    // Returns false when a rank finds no R0 (the file holds no life table).
    bool Run(const ReadRequest& request) {
        const auto start = std::chrono::system_clock::now();
        std::optional<double> rank;
        double specific_r0 = 0;
        if (request.rank) {
            if (records_.sample_count() < 1) {
                std::cerr << "korvex-cli: the file holds no bootstrap life table, so no R0 has "
                             "the rank "
                          << request.text << ".\n";
                return false;
            }
            specific_r0 =
                Distribution().AtPosition(RankPosition(records_.sample_count(), *request.rank)).r0;
            rank = ReadStrictNumber(request.text);
            if (!command_.json) {
                std::cout << "R0 at rank " << request.text << ": "
                          << StandardNumberText(specific_r0) << "\n"
                          << std::flush;
            }
        } else {
            specific_r0 = *request.r0;
        }
        const SpecificR0Result result = AnalyseSpecificR0(records_, specific_r0, sums_, progress_);
        const std::string base = SpecificR0ReportBase(records_.path(), specific_r0);
        const std::int64_t run_seconds =
            WholeSecondsBetween(start, std::chrono::system_clock::now());
        AnalysisEntry entry{rank, result, WriteA5Reports(records_, result, base, run_seconds)};
        progress_.EndLine();
        if (!command_.json) {
            PrintMessage(std::cout, SpecificR0FinalMessage(result, run_seconds));
        }
        if (result.selection.size() == 0) HintNearest(specific_r0);
        if (command_.csv) entry.reports.push_back(WriteLifeTableCsv(records_, result, base));
        if (command_.plot) WritePictures(result, base, entry.reports);
        entries_.push_back(std::move(entry));
        return true;
    }

    const std::vector<AnalysisEntry>& entries() const { return entries_; }

  private:
    const R0Distribution& Distribution() {
        if (!distribution_) distribution_.emplace(records_);
        return *distribution_;
    }

    void HintNearest(double specific_r0) {
        std::cerr << "korvex-cli: no life table has the R0 " << StandardNumberText(specific_r0);
        const std::vector<R0Count> nearest = Distribution().Nearest(specific_r0, kNearestInHint);
        if (nearest.empty()) {
            std::cerr << "; the file holds no bootstrap life table.\n";
            return;
        }
        std::cerr << ". The R0s of the file nearest to it:\n" << R0Lines(nearest);
    }

    void WritePictures([[maybe_unused]] const SpecificR0Result& result,
                       [[maybe_unused]] const std::string& base,
                       [[maybe_unused]] std::vector<std::string>& reports) {
#ifdef KORVEX_CLI_PLOTS
        if (!drawing_) drawing_.emplace();
        const plot::SpecificR0Marks marks{result.specific_r0, result.selection.size(),
                                          result.figures.expected_count};
        const plot::R0Histogram histogram =
            plot::MakeR0Histogram(Distribution(), records_.sample_size(), marks, records_.path());
        const std::string svg = base + "_A5.svg";
        const std::string png = base + "_A5.png";
        plot::WriteR0HistogramPictures(histogram, svg, png);
        reports.push_back(svg);
        reports.push_back(png);
#endif
    }

    const A5Command& command_;
    ConsoleProgress& progress_;
    const RecordSet& records_;
    SharedSums sums_;
    std::optional<R0Distribution> distribution_;
    std::vector<AnalysisEntry> entries_;
#ifdef KORVEX_CLI_PLOTS
    std::optional<plot::DrawingApplication> drawing_;
#endif
};

}  // namespace

int RunA5Command(const A5Command& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        const std::vector<ReadRequest> requests = ReadRequests(command);
        const RecordSet records = ReadRecordFile(DialogPath(command.file),
                                                 ReadOptionsFor(command.fix_condition), progress);
        Analyses analyses(command, progress, records);
        for (const ReadRequest& request : requests) {
            if (!analyses.Run(request)) return kUsageError;
        }
        if (command.json) std::cout << A5JsonDocument(records, analyses.entries());
        return kDone;
    });
}

}  // namespace korvex::cli
