// korvex-cli: the analyses of the desktop program without a window. The
// dialogs are answered from the arguments; the runs go through the very same
// code as the A5 button.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "a5/specific_r0_run.h"
#include "bootstrap/condition_line.h"
#include "bootstrap/session.h"
#include "cli/console_screen.h"
#include "cli/generate_command.h"
#include "common/typed_number.h"
#include "runs/a5_button.h"
#include "specsample/specific_sample_run.h"

namespace {

using korvex::Answer;
using korvex::cli::ConsoleScreen;

using korvex::kCorrectionTitle;
using korvex::kOptionTitle;

// The path as a file dialog returns it: absolute, without "." or "..".
std::string DialogPath(const std::string& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}

void AnswerCorrection(ConsoleScreen& screen, const std::string& fix) {
    if (fix == "yes") {
        screen.AnswerBox(kCorrectionTitle, Answer::kYes);
    } else if (fix == "no") {
        screen.AnswerBox(kCorrectionTitle, Answer::kNo);
    } else {
        screen.ComplainBox(kCorrectionTitle);
    }
}

// Presses the A5 button with the screen's answers; returns the exit code.
int PressA5Button(ConsoleScreen& screen, const std::string& fix, korvex::Session& session) {
    AnswerCorrection(screen, fix);
    korvex::PressA5Button(session, screen);
    if (screen.exit_code() != 0) return screen.exit_code();
    if (screen.complaints() > 0) {
        // A condition line still not accepted means the correction was refused.
        if (fix.empty() && !korvex::IsAcceptedCondition(session.record_set.condition())) {
            std::cerr << "korvex-cli: the condition line of the file is not one of the accepted "
                         "lines; answer the correction with --fix-condition yes or no.\n";
        }
        return 2;
    }
    return 0;
}

int RunA5(const std::string& file, const std::string& r0, const std::string& fix) {
    if (korvex::ReadTypedNumber(r0).out_of_range) {
        std::cerr << "korvex-cli: the R0 \"" << r0 << "\" is beyond the range of a double.\n";
        return 2;
    }
    ConsoleScreen screen;
    screen.AnswerBox(kOptionTitle, Answer::kYes);
    screen.AnswerBox(korvex::kSpecificR0Title, Answer::kYes);
    screen.PrintBox(korvex::kTaskCompletedTitle);
    screen.SetFile(DialogPath(file));
    screen.QueueInput(r0);
    korvex::Session session;
    return PressA5Button(screen, fix, session);
}

int RunSample(const std::string& file, const std::vector<std::string>& numbers, double specific_r0,
              const std::string& fix) {
    ConsoleScreen screen;
    screen.AnswerBox(kOptionTitle, Answer::kCancel);
    screen.AnswerBox(korvex::kSampleResultTitle, Answer::kYes);
    screen.PrintBox(korvex::kSampleResultTitle);
    screen.ComplainBox(korvex::kSpecificSampleTitle);
    screen.SetFile(DialogPath(file));
    for (const auto& number : numbers) screen.QueueInput(number);
    screen.QueueInput("0");
    korvex::Session session;
    session.specific_r0 = specific_r0;  // as an earlier A5 run would have left it
    return PressA5Button(screen, fix, session);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"korvex-cli: the Korvex A5 analyses of a bootstrap record file"};
    app.require_subcommand(1);

    std::string file;
    std::string r0;
    std::string fix;
    auto* a5 = app.add_subcommand("a5",
                                  "Find the life tables of one R0 and report their "
                                  "multinomial coefficients");
    a5->add_option("FILE", file, "the bootstrap record file")->required();
    a5->add_option("--r0", r0, "the specific R0")->required();
    a5->add_option("--fix-condition", fix, "answer to the condition-line correction")
        ->check(CLI::IsMember({"yes", "no"}));

    std::vector<std::string> numbers;
    double specific_r0 = 0;
    auto* sample = app.add_subcommand("sample",
                                      "The multinomial coefficient of samples named "
                                      "by number, in increasing order");
    sample->add_option("FILE", file, "the bootstrap record file")->required();
    sample->add_option("NUMBERS", numbers, "sample numbers")->required();
    sample->add_option("--specific-r0", specific_r0,
                       "the specific R0 of an earlier A5 run (part of the report's name)");
    sample->add_option("--fix-condition", fix, "answer to the condition-line correction")
        ->check(CLI::IsMember({"yes", "no"}));

    korvex::generator::GenerateOptions generate_options;
    auto* generate = app.add_subcommand("generate", "Write a realistic bootstrap record file");
    generate->add_option("--samples", generate_options.samples, "B")
        ->required()
        ->check(CLI::Range(0, korvex::RecordLimits::kMostSamples));
    generate->add_option("--individuals", generate_options.individuals, "n")
        ->required()
        ->check(CLI::Range(1, korvex::RecordLimits::kMostIndividuals));
    generate->add_option("--seed", generate_options.seed, "seed of the random numbers");
    generate->add_option("--out", generate_options.out, "the file to write")->required();
    generate->add_option("--condition", generate_options.condition, "the condition line");

    CLI11_PARSE(app, argc, argv);

    if (*a5) return RunA5(file, r0, fix);
    if (*sample) return RunSample(file, numbers, specific_r0, fix);
    return korvex::cli::RunGenerate(generate_options);
}
