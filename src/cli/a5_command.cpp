// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/a5_command.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "a5/r0_distribution.h"
#include "a5/specific_r0_run.h"
#include "a5/summary_figures.h"
#include "cli/a5_json.h"
#include "cli/console_run.h"
#include "cli/life_table_csv.h"
#include "cli/r0_listing.h"
#include "cli/rank_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "generator/generate_file.h"
#include "plot/r0_histogram_svg.h"
#ifdef KORVEX_CLI_PNG
#include "plot/r0_histogram_png.h"
#endif

namespace korvex::cli {
namespace {

// How many R0s of the file a hint names, at most.
constexpr std::size_t kNearestInHint = 10;

// A request whose text is not what it must be: a message for standard error.
std::optional<std::string> RequestProblem(const R0Request& request) {
    if (request.by_rank) {
        if (ReadRank(request.text)) return std::nullopt;
        return "the rank \"" + request.text +
               "\" is not a number from 0 to 1 (such as 0.025 or .975, at most 18 decimals).";
    }
    if (!ReadTypedNumber(request.text).out_of_range) return std::nullopt;
    return "the R0 \"" + request.text + "\" is beyond the range of a double.";
}

std::optional<std::string> CommandProblem(const A5Command& command) {
    if (command.requests.empty()) return "name at least one R0 with --r0 or --r0-rank.";
    for (const R0Request& request : command.requests) {
        if (auto problem = RequestProblem(request)) return problem;
    }
    return std::nullopt;
}

// Why a request by rank finds no R0.
class NoR0AtRank : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The analyses of one read, in the order asked.
class Analyses {
  public:
    Analyses(const A5Command& command, ConsoleScreen& screen, const RecordSet& records)
        : command_(command), screen_(screen), records_(records) {}

    void Run(const R0Request& request) {
        std::optional<double> rank;
        double specific_r0 = 0;
        if (request.by_rank) {
            specific_r0 = R0AtRank(request.text);
            rank = ReadTypedNumber(request.text).value;
            if (!command_.json) {
                std::cout << "R0 at rank " << request.text << ": "
                          << StandardNumberText(specific_r0) << "\n"
                          << std::flush;
            }
        } else {
            specific_r0 = ReadTypedNumber(request.text).value;
        }
        const SpecificR0Analysis analysis =
            AnalyseSpecificR0(records_, specific_r0, screen_.Now(), sums_, screen_);
        const SummaryFigures figures = ComputeSummaryFigures(records_, analysis.results);
        if (analysis.results.selection.size() == 0) HintNearest(specific_r0);

        AnalysisEntry entry{rank,
                            specific_r0,
                            analysis.results.selection.size(),
                            static_cast<std::int64_t>(analysis.results.grouping.groups.size()),
                            figures,
                            analysis.report_paths};
        if (command_.csv) {
            entry.reports.push_back(
                WriteLifeTableCsv(records_, analysis.results, analysis.report_base));
        }
        if (command_.plot) WritePictures(analysis, figures, entry.reports);
        entries_.push_back(std::move(entry));
    }

    const std::vector<AnalysisEntry>& entries() const { return entries_; }

  private:
    const R0Distribution& Distribution() {
        if (!distribution_) distribution_.emplace(records_);
        return *distribution_;
    }

    double R0AtRank(const std::string& text) {
        const std::int64_t b = records_.sample_count();
        if (b < 1) {
            throw NoR0AtRank(
                "korvex-cli: the file holds no bootstrap life table, so no R0 has "
                "the rank " +
                text + ".");
        }
        return Distribution().AtPosition(generator::RankPosition(b, *ReadRank(text))).r0;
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

    void WritePictures(const SpecificR0Analysis& analysis, const SummaryFigures& figures,
                       std::vector<std::string>& reports) {
        const plot::SpecificR0Marks marks{analysis.results.specific_r0,
                                          analysis.results.selection.size(), figures.h};
        const plot::R0Histogram histogram =
            plot::MakeR0Histogram(Distribution(), records_.sample_size(), marks, records_.path());
        const std::string svg = analysis.report_base + "_A5.svg";
#ifdef KORVEX_CLI_PNG
        if (!drawing_) drawing_.emplace();
        const std::string png = analysis.report_base + "_A5.png";
        plot::WriteR0HistogramPictures(histogram, svg, png);
        reports.push_back(svg);
        reports.push_back(png);
#else
        // Without Qt (the Windows build) there is no PNG: --help says so.
        plot::WriteR0HistogramSvg(histogram, svg);
        reports.push_back(svg);
#endif
    }

    const A5Command& command_;
    ConsoleScreen& screen_;
    const RecordSet& records_;
    SharedSums sums_;
    std::optional<R0Distribution> distribution_;
    std::vector<AnalysisEntry> entries_;
#ifdef KORVEX_CLI_PNG
    std::optional<plot::DrawingApplication> drawing_;
#endif
};

}  // namespace

int RunA5Command(const A5Command& command) {
    if (const auto problem = CommandProblem(command)) {
        std::cerr << "korvex-cli a5: " << *problem << "\n";
        return kUsageError;
    }
    ConsoleScreen screen;
    screen.AnswerBox(kSpecificR0Title, Answer::kYes);
    if (!command.json) screen.PrintBox(kTaskCompletedTitle);
    screen.SetFile(DialogPath(command.file));
    AnswerCorrection(screen, command.fix_condition);

    Session session;
    std::optional<Analyses> analyses;
    bool not_found = false;
    const int exit_code = GuardedRun(screen, command.fix_condition, session, [&] {
        if (!ExplainAndReadRecordFile(session, screen)) return;
        analyses.emplace(command, screen, session.record_set);
        try {
            for (const R0Request& request : command.requests) analyses->Run(request);
        } catch (const NoR0AtRank& error) {
            std::cerr << error.what() << "\n";
            not_found = true;
        }
    });
    if (exit_code != kDone) return exit_code;
    if (not_found) return kUsageError;
    if (command.json && analyses)
        std::cout << A5JsonDocument(session.record_set, analyses->entries());
    return kDone;
}

}  // namespace korvex::cli
