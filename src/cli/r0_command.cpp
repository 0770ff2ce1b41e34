// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/r0_command.h"

#include <iostream>
#include <vector>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "cli/r0_listing.h"
#include "korvex/record_file.h"
#include "korvex/specific_r0.h"
#include "korvex/texts.h"

namespace korvex::cli {
namespace {

// How many R0s --near lists, at most.
constexpr std::size_t kNearestListed = 10;

// Builds the whole report as one string from the R0Distribution. The counts come first, so a file
// without life tables still reports B, n and both numbers of different values.
std::string Summary(const RecordSet& records, const std::optional<double>& near) {
    const R0Distribution distribution(records);
    const std::int64_t b = distribution.life_tables();
    std::string text = "File: " + records.path() + "\n";
    text += "Bootstrap life tables (B): " + std::to_string(b) + "\n";
    text += "Sample size (n): " + std::to_string(records.sample_size()) + "\n";
    text += "Different R0s: " + std::to_string(distribution.values().size()) + "\n";
    text += "Different lambdas: " + std::to_string(CountDifferentLambdas(records)) + "\n";
    // With B of 0 there are no values, so front(), back() and AtPosition would have nothing to
    // read. The report ends after the counts.
    if (b == 0) return text + "The file holds no bootstrap life table, so no R0.\n";

    text += "Smallest R0: " + R0WithCount(distribution.values().front()) + "\n";
    text += "Largest R0: " + R0WithCount(distribution.values().back()) + "\n";
    // The ranks go through ReadRank, the same reader as typed ranks, so the dereference depends on
    // these literals being valid. RankPosition turns each rank into a position among the b life
    // tables.
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        const std::int64_t position = RankPosition(b, *ReadRank(rank));
        text += std::string("R0 at rank ") + rank + ": " +
                R0WithCount(distribution.AtPosition(position)) + "\n";
    }
    if (near) {
        text += "R0s nearest to " + StandardNumberText(*near) + ":\n" +
                R0Lines(distribution.Nearest(*near, kNearestListed));
    }
    return text;
}

}  // namespace

// --near is read before the file, so a text that is not a number refuses the command without
// reading anything. EndLine closes the progress line before the report is printed.
int RunR0Command(const R0Command& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        std::optional<double> near;
        if (command.near) near = NumberArgument("--near", *command.near);
        const RecordSet records = ReadRecordFile(DialogPath(command.file),
                                                 ReadOptionsFor(command.fix_condition), progress);
        progress.EndLine();
        std::cout << Summary(records, near);
        return kDone;
    });
}

}  // namespace korvex::cli
