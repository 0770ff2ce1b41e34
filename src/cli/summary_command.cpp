// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/summary_command.h"

#include <array>
#include <iostream>
#include <vector>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "cli/rate_listing.h"
#include "korvex/file_summary.h"
#include "korvex/record_file.h"
#include "korvex/texts.h"

namespace korvex::cli {
namespace {

// How many values --near lists, at most.
constexpr std::size_t kNearestListed = 10;

// Only this rate's distribution is built. The other slots of distributions stay null when they
// reach SummariseFile, and the file's different-value counts are gathered with progress.
std::string Summary(const RecordSet& records, Rate rate, const std::optional<double>& near,
                    Progress& progress) {
    const RateDistribution distribution(records, rate);
    std::array<const RateDistribution*, kRateCount> distributions{};
    // The pointer is to a local, so it is valid only while Summary runs.
    distributions[IndexOf(rate)] = &distribution;
    const FileSummary summary =
        SummariseFile(records, CountDifferentValues(records, progress), distributions);
    std::string text = FileSummaryText(summary, rate);
    // Nearest is asked only when there is at least one life table. With none, --near adds no
    // heading at all.
    if (near && distribution.life_tables() > 0) {
        text += std::string(DescriptionOf(rate).plural) + " nearest to " +
                StandardNumberText(*near) + ":\n" +
                ValueLines(distribution.Nearest(*near, kNearestListed));
    }
    return text;
}

}  // namespace

// As with the other commands, --near is read before the file, and EndLine ends the progress line
// before the summary goes to standard output.
int RunSummaryCommand(const SummaryCommand& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        std::optional<double> near;
        if (command.near) near = NumberArgument("--near", *command.near);
        const RecordSet records = ReadRecordFile(DialogPath(command.file),
                                                 ReadOptionsFor(command.fix_condition), progress);
        progress.EndLine();
        std::cout << Summary(records, command.rate, near, progress);
        return kDone;
    });
}

}  // namespace korvex::cli
