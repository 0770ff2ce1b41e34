// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli: the analyses of the desktop program without a window. The
// arguments fill the engine's requests; the reports are the very same.

#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <vector>

#include "cli/a5_command.h"
#include "cli/console_run.h"
#include "cli/generate_command.h"
#include "cli/sample_command.h"
#include "cli/summary_command.h"
#include "common/version.h"
#include "korvex/record_file.h"
#include "korvex/system.h"

namespace {

// The PNG is drawn with Qt, which the Windows build does not have.
#ifdef KORVEX_CLI_PNG
constexpr const char* kPlotHelp =
    "a histogram of the bootstrap R0s or lambdas in <report name>_A5.svg and .png";
#else
// Both branches define the same name, so the --plot flag of a5 takes whichever help text the build
// has.
constexpr const char* kPlotHelp =
    "a histogram of the bootstrap R0s or lambdas in <report name>_A5.svg (this build has no Qt, "
    "so no .png)";
#endif

// Shared by a5, the summaries and sample. IsMember refuses any text but yes or no at parse time,
// and an option that is never given leaves the bound string as it was.
CLI::Option* AddFixCondition(CLI::App& command, std::string& fix) {
    return command.add_option("--fix-condition", fix, "answer to the condition-line correction")
        ->check(CLI::IsMember({"yes", "no"}));
}

// An option of a5 that names specific values: the rate and whether by rank.
struct RateOption {
    // Set by AddRateOption. After parsing, RateRequests compares the parse_order pointers against
    // it to tell which option each occurrence was.
    CLI::Option* option = nullptr;
    // A template request whose text is empty. RateRequests copies it and fills in the text of each
    // occurrence.
    korvex::cli::RateRequest kind;
};

// --r0, --r0-rank, --lambda and --lambda-rank in the order they were given,
// however mixed.
std::vector<korvex::cli::RateRequest> RateRequests(const CLI::App& a5,
                                                   const std::vector<RateOption>& options) {
    std::vector<korvex::cli::RateRequest> requests;
    // One cursor per option. parse_order lists an option once for each time it was given, and
    // results() of a TakeAll option holds its values in that same order, so the k-th appearance
    // takes the k-th result. For example, --r0 2 --lambda-rank 0.5 --r0 3 gives r0 "2", then
    // lambda rank "0.5", then r0 "3".
    std::vector<std::size_t> next(options.size(), 0);
    for (const CLI::Option* given : a5.parse_order()) {
        for (std::size_t k = 0; k < options.size(); ++k) {
            if (given != options[k].option) continue;
            korvex::cli::RateRequest request = options[k].kind;
            // at() throws if an option appears in parse_order more often than it has results,
            // rather than reading past them.
            request.text = options[k].option->results().at(next[k]++);
            requests.push_back(request);
        }
    }
    return requests;
}

// A repeatable option of a5 that names specific values.
RateOption AddRateOption(CLI::App& a5, korvex::Rate rate, bool by_rank) {
    const korvex::RateDescription& names = korvex::DescriptionOf(rate);
    // Each rate gets two options, a value option and a rank option, both spelled by the rate's
    // description, so adding a rate to kRates adds its options.
    const std::string name(by_rank ? names.rank_option : names.value_option);
    const std::string description =
        by_rank ? "the " + std::string(names.name) + " at this rank (0 to 1) of the bootstrap " +
                      std::string(names.plural) + " in ascending order (repeatable)"
                : "a specific " + std::string(names.option_help) + " (repeatable)";
    CLI::Option* option = a5.add_option(name, description);
    // TakeAll keeps every occurrence instead of only the last, and expected(1) makes each
    // occurrence contribute exactly one entry to results(), which RateRequests relies on.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->expected(1)->type_name("TEXT");
    // The text stays empty here. It is only known after parsing, per occurrence.
    return {option, {.rate = rate, .text = "", .by_rank = by_rank}};
}

// korvex-cli r0 or lambda: the summary of one rate.
CLI::App* AddSummaryCommand(CLI::App& app, korvex::cli::SummaryCommand& command) {
    // The subcommand's name and help come from the rate's description. The options bind into
    // `command`, which must outlive parsing and the run, so main keeps these in an array.
    const korvex::RateDescription& names = korvex::DescriptionOf(command.rate);
    const std::string name(names.summary_command);
    const std::string plural(names.plural);
    CLI::App* summary =
        app.add_subcommand(name, "Summarise the " + plural + " of a bootstrap record file");
    // The file path is positional and required, so the subcommand fails to parse without it.
    summary->add_option("FILE", command.file, "the bootstrap record file")->required();
    summary->add_option("--near", command.near,
                        "list the (at most ten) " + plural + " nearest to this one");
    AddFixCondition(*summary, command.fix_condition);
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    korvex::UseStandardStreamsAsBytes();
    // The parser is given these UTF-8 arguments rather than the raw argv.
    const korvex::Utf8Arguments arguments(argc, argv);
    CLI::App app{"korvex-cli: the Korvex A5 analyses of a bootstrap record file"};
    app.set_version_flag("--version", std::string("korvex-cli (Korvex A5) ") +
                                          korvex::kProgramVersion +
                                          "\nrows of individuals: " + korvex::DescribeRowKernels());
    app.set_help_all_flag("--help-all", "Print the help of every command, with its options");
    // Exactly one subcommand must be given. The dispatch after parsing relies on this, falling
    // through to generate when no other command ran.
    app.require_subcommand(1);

    korvex::cli::A5Command a5_command;
    auto* a5 = app.add_subcommand("a5",
                                  "Find the life tables of specific R0s or lambdas and report "
                                  "their multinomial coefficients, reading the file once");
    a5->add_option("FILE", a5_command.file, "the bootstrap record file")->required();
    // Value option then rank option for each rate. The pointers are kept so that RateRequests can
    // read them after parsing.
    std::vector<RateOption> rate_options;
    for (const korvex::RateDescription& rate : korvex::kRates) {
        rate_options.push_back(AddRateOption(*a5, rate.rate, false));
        rate_options.push_back(AddRateOption(*a5, rate.rate, true));
    }
    AddFixCondition(*a5, a5_command.fix_condition);
    a5->add_flag("--json", a5_command.json,
                 "one JSON document on standard output instead of the final messages");
    a5->add_flag("--csv", a5_command.csv,
                 "the different life tables of each R0 or lambda in <report name>_A5.csv");
    a5->add_flag("--plot", a5_command.plot, kPlotHelp);
    // --every-r0, --every-lambda: the table of every value of a rate.
    std::array<bool, korvex::kRateCount> every{};
    // The flags write into `every` by rate index. They become a5_command.every only when a5 is the
    // command that ran.
    for (const korvex::RateDescription& rate : korvex::kRates) {
        a5->add_flag("--every-" + std::string(rate.summary_command),
                     every[korvex::IndexOf(rate.rate)],
                     "every " + std::string(rate.name) +
                         " of the file, observed against expected count, in <report base>_every " +
                         std::string(rate.report_tag.substr(1)) +
                         "_A5.csv (with --plot, its picture beside it)");
    }

    // The options bind into summary_commands, so both arrays live for the whole of main. summaries
    // keeps each subcommand so that the dispatch can test which one ran.
    std::array<korvex::cli::SummaryCommand, korvex::kRateCount> summary_commands;
    std::array<CLI::App*, korvex::kRateCount> summaries{};
    for (const korvex::RateDescription& rate : korvex::kRates) {
        const std::size_t k = korvex::IndexOf(rate.rate);
        // The rate is set before AddSummaryCommand, because that function reads it to name the
        // subcommand.
        summary_commands[k].rate = rate.rate;
        summaries[k] = AddSummaryCommand(app, summary_commands[k]);
    }

    korvex::cli::SampleCommand sample_command;
    auto* sample = app.add_subcommand("sample",
                                      "The multinomial coefficient of samples named "
                                      "by number, in increasing order");
    sample->add_option("FILE", sample_command.file, "the bootstrap record file")->required();
    sample->add_option("NUMBERS", sample_command.numbers, "sample numbers")->required();
    sample->add_option("--specific-r0", sample_command.specific_r0,
                       "the specific R0 of an earlier A5 run (part of the report's name)");
    AddFixCondition(*sample, sample_command.fix_condition);
    sample->add_flag("--json", sample_command.json,
                     "one JSON document on standard output instead of a line per sample");

    korvex::generator::GenerateOptions generate_options;
    auto* generate = app.add_subcommand("generate", "Write a realistic bootstrap record file");
    // Zero samples is accepted here, but at least one individual is required.
    generate->add_option("--samples", generate_options.samples, "B")
        ->required()
        ->check(CLI::Range(0, korvex::RecordLimits::kMostSamples));
    generate->add_option("--individuals", generate_options.individuals, "n")
        ->required()
        ->check(CLI::Range(1, korvex::RecordLimits::kMostIndividuals));
    generate->add_option("--seed", generate_options.seed, "seed of the random numbers");
    // When --out is not given, the name is filled in after parsing, because it depends on
    // --individuals.
    generate->add_option("--out", generate_options.out,
                         "the file to write (default: cohort<n>" +
                             std::string(korvex::cli::kRecordFileEnding) + ")");
    generate->add_option("--condition", generate_options.condition, "the condition line");

    try {
        // Parsing fills the bound command structures. Everything after it only reads what they
        // hold.
        app.parse(arguments.count(), arguments.values());
    } catch (const CLI::ParseError& error) {
        // Help and version end well; every other parse error is a usage error.
        return app.exit(error) == 0 ? korvex::cli::kDone : korvex::cli::kUsageError;
    }

    // A subcommand tests true only when it was given on the command line.
    if (*a5) {
        // The requests can only be built after parsing, because the option results exist only
        // then.
        a5_command.requests = RateRequests(*a5, rate_options);
        for (const korvex::RateDescription& rate : korvex::kRates) {
            // The order of every follows kRates, not the order in which the flags were typed.
            if (every[korvex::IndexOf(rate.rate)]) a5_command.every.push_back(rate.rate);
        }
        return korvex::cli::RunA5Command(a5_command);
    }
    for (std::size_t k = 0; k < korvex::kRateCount; ++k) {
        if (*summaries[k]) return korvex::cli::RunSummaryCommand(summary_commands[k]);
    }
    if (*sample) return korvex::cli::RunSampleCommand(sample_command);
    // Only generate can remain here, since exactly one subcommand is required and every other one
    // has returned.
    if (generate_options.out.empty()) {
        generate_options.out = korvex::cli::DefaultRecordFileName(generate_options.individuals);
    }
    return korvex::cli::RunGenerate(generate_options);
}
