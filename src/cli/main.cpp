// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli: the analyses of the desktop program without a window. The
// arguments fill the engine's requests; the reports are the very same.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/a5_command.h"
#include "cli/console_run.h"
#include "cli/generate_command.h"
#include "cli/r0_command.h"
#include "cli/sample_command.h"
#include "common/version.h"
#include "korvex/record_file.h"

namespace {

CLI::Option* AddFixCondition(CLI::App& command, std::string& fix) {
    return command.add_option("--fix-condition", fix, "answer to the condition-line correction")
        ->check(CLI::IsMember({"yes", "no"}));
}

// --r0 and --r0-rank in the order they were given, however mixed.
std::vector<korvex::cli::R0Request> R0Requests(const CLI::App& a5, const CLI::Option* r0,
                                               const CLI::Option* rank) {
    std::vector<korvex::cli::R0Request> requests;
    std::size_t next_r0 = 0;
    std::size_t next_rank = 0;
    for (const CLI::Option* option : a5.parse_order()) {
        if (option == r0) requests.push_back({r0->results().at(next_r0++), false});
        if (option == rank) requests.push_back({rank->results().at(next_rank++), true});
    }
    return requests;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"korvex-cli: the Korvex A5 analyses of a bootstrap record file"};
    app.set_version_flag("--version", std::string("korvex-cli (Korvex A5) ") +
                                          korvex::kProgramVersion +
                                          "\nrows of individuals: " + korvex::DescribeRowKernels());
    app.set_help_all_flag("--help-all", "Print the help of every command, with its options");
    app.require_subcommand(1);

    korvex::cli::A5Command a5_command;
    std::vector<std::string> r0_texts;
    std::vector<std::string> rank_texts;
    auto* a5 = app.add_subcommand("a5",
                                  "Find the life tables of specific R0s and report their "
                                  "multinomial coefficients, reading the file once");
    a5->add_option("FILE", a5_command.file, "the bootstrap record file")->required();
    auto* r0_option = a5->add_option("--r0", r0_texts, "a specific R0 (repeatable)");
    auto* rank_option = a5->add_option(
        "--r0-rank", rank_texts,
        "the R0 at this rank (0 to 1) of the bootstrap R0s in ascending order (repeatable)");
    r0_option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->expected(1);
    rank_option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->expected(1);
    AddFixCondition(*a5, a5_command.fix_condition);
    a5->add_flag("--json", a5_command.json,
                 "one JSON document on standard output instead of the final messages");
    a5->add_flag("--csv", a5_command.csv,
                 "the different life tables of each R0 in <report name>_A5.csv");
    a5->add_flag("--plot", a5_command.plot,
                 "a histogram of the bootstrap R0s in <report name>_A5.svg and .png");

    korvex::cli::R0Command r0_command;
    auto* r0 = app.add_subcommand("r0", "Summarise the R0s of a bootstrap record file");
    r0->add_option("FILE", r0_command.file, "the bootstrap record file")->required();
    r0->add_option("--near", r0_command.near, "list the (at most ten) R0s nearest to this one");
    AddFixCondition(*r0, r0_command.fix_condition);

    korvex::cli::SampleCommand sample_command;
    auto* sample = app.add_subcommand("sample",
                                      "The multinomial coefficient of samples named "
                                      "by number, in increasing order");
    sample->add_option("FILE", sample_command.file, "the bootstrap record file")->required();
    sample->add_option("NUMBERS", sample_command.numbers, "sample numbers")->required();
    sample->add_option("--specific-r0", sample_command.specific_r0,
                       "the specific R0 of an earlier A5 run (part of the report's name)");
    AddFixCondition(*sample, sample_command.fix_condition);

    korvex::generator::GenerateOptions generate_options;
    auto* generate = app.add_subcommand("generate", "Write a realistic bootstrap record file");
    generate->add_option("--samples", generate_options.samples, "B")
        ->required()
        ->check(CLI::Range(0, korvex::RecordLimits::kMostSamples));
    generate->add_option("--individuals", generate_options.individuals, "n")
        ->required()
        ->check(CLI::Range(1, korvex::RecordLimits::kMostIndividuals));
    generate->add_option("--seed", generate_options.seed, "seed of the random numbers");
    generate->add_option("--out", generate_options.out,
                         "the file to write (default: cohort<n>" +
                             std::string(korvex::cli::kRecordFileEnding) + ")");
    generate->add_option("--condition", generate_options.condition, "the condition line");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version end well; every other parse error is a usage error.
        return app.exit(error) == 0 ? korvex::cli::kDone : korvex::cli::kUsageError;
    }

    if (*a5) {
        a5_command.requests = R0Requests(*a5, r0_option, rank_option);
        return korvex::cli::RunA5Command(a5_command);
    }
    if (*r0) return korvex::cli::RunR0Command(r0_command);
    if (*sample) return korvex::cli::RunSampleCommand(sample_command);
    if (generate_options.out.empty()) {
        generate_options.out = korvex::cli::DefaultRecordFileName(generate_options.individuals);
    }
    return korvex::cli::RunGenerate(generate_options);
}
