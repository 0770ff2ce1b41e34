// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/summary_command.h"

#include <iostream>
#include <vector>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "cli/rate_listing.h"
#include "korvex/record_file.h"
#include "korvex/texts.h"

namespace korvex::cli {
namespace {

// How many values --near lists, at most.
constexpr std::size_t kNearestListed = 10;

std::string Summary(const RecordSet& records, Rate rate, const std::optional<double>& near) {
    const RateNames& names = NamesOf(rate);
    const RateDistribution distribution(records, rate);
    const DifferentValues different = CountDifferentValues(records);
    const std::int64_t b = distribution.life_tables();
    std::string text = "File: " + records.path() + "\n";
    text += "Bootstrap life tables (B): " + std::to_string(b) + "\n";
    text += "Sample size (n): " + std::to_string(records.sample_size()) + "\n";
    text += "Different R0s: " + std::to_string(different.r0s) + "\n";
    text += "Different lambdas: " + std::to_string(different.lambdas) + "\n";
    if (b == 0) {
        return text + "The file holds no bootstrap life table, so no " + names.name + ".\n";
    }

    const std::string name = names.name;
    text += "Smallest " + name + ": " + ValueWithCount(distribution.values().front()) + "\n";
    text += "Largest " + name + ": " + ValueWithCount(distribution.values().back()) + "\n";
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        const std::int64_t position = RankPosition(b, *ReadRank(rank));
        text += name + " at rank " + rank + ": " +
                ValueWithCount(distribution.AtPosition(position)) + "\n";
    }
    if (near) {
        text += std::string(names.plural) + " nearest to " + StandardNumberText(*near) + ":\n" +
                ValueLines(distribution.Nearest(*near, kNearestListed));
    }
    return text;
}

}  // namespace

int RunSummaryCommand(const SummaryCommand& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        std::optional<double> near;
        if (command.near) near = NumberArgument("--near", *command.near);
        const RecordSet records = ReadRecordFile(DialogPath(command.file),
                                                 ReadOptionsFor(command.fix_condition), progress);
        progress.EndLine();
        std::cout << Summary(records, command.rate, near);
        return kDone;
    });
}

}  // namespace korvex::cli
