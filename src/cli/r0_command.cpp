// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/r0_command.h"

#include <iostream>
#include <vector>

#include "a5/r0_distribution.h"
#include "bootstrap/record_file_loading.h"
#include "cli/console_run.h"
#include "cli/r0_listing.h"
#include "cli/rank_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"

namespace korvex::cli {
namespace {

// How many R0s --near lists, at most.
constexpr std::size_t kNearestListed = 10;

std::int64_t DifferentLambdaCount(const RecordSet& records) {
    std::vector<double> lambdas;
    lambdas.reserve(static_cast<std::size_t>(records.sample_count()));
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) lambdas.push_back(records.lambda(s));
    return DifferentValueCount(std::move(lambdas));
}

std::string Summary(const RecordSet& records, const std::optional<double>& near) {
    const R0Distribution distribution(records);
    const std::int64_t b = distribution.life_tables();
    std::string text = "File: " + records.path() + "\n";
    text += "Bootstrap life tables (B): " + std::to_string(b) + "\n";
    text += "Sample size (n): " + std::to_string(records.sample_size()) + "\n";
    text += "Different R0s: " + std::to_string(distribution.values().size()) + "\n";
    text += "Different lambdas: " + std::to_string(DifferentLambdaCount(records)) + "\n";
    if (b == 0) return text + "The file holds no bootstrap life table, so no R0.\n";

    text += "Smallest R0: " + R0WithCount(distribution.values().front()) + "\n";
    text += "Largest R0: " + R0WithCount(distribution.values().back()) + "\n";
    for (const char* rank : {"0.025", "0.5", "0.975"}) {
        const std::int64_t position = generator::RankPosition(b, *ReadRank(rank));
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

int RunR0Command(const R0Command& command) {
    std::optional<double> near;
    if (command.near) {
        const TypedNumber typed = ReadTypedNumber(*command.near);
        if (typed.out_of_range) {
            std::cerr << "korvex-cli r0: the R0 \"" << *command.near
                      << "\" is beyond the range of a double.\n";
            return kUsageError;
        }
        near = typed.value;
    }
    ConsoleScreen screen;
    screen.SetFile(DialogPath(command.file));
    AnswerCorrection(screen, command.fix_condition);
    Session session;
    bool read = false;
    const int exit_code = GuardedRun(screen, command.fix_condition, session, [&] {
        read = ChooseAndReadRecordFile(session.record_set, screen, /*show_path=*/false);
    });
    if (exit_code != kDone || !read) return exit_code;
    std::cout << Summary(session.record_set, near);
    return kDone;
}

}  // namespace korvex::cli
