// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sample_command.h"

#include <iostream>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "korvex/specific_sample.h"

namespace korvex::cli {
namespace {

// Each text as a strict number, then as the desktop's number box reads it.
std::vector<SampleNumber> SampleNumbers(const std::vector<std::string>& texts) {
    std::vector<SampleNumber> numbers;
    for (const std::string& text : texts) {
        NumberArgument("a sample number", text);
        numbers.push_back(ReadSampleNumber(text));
    }
    return numbers;
}

}  // namespace

int RunSampleCommand(const SampleCommand& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        std::vector<SampleNumber> numbers = SampleNumbers(command.numbers);
        const double last_specific_r0 =
            command.specific_r0 ? NumberArgument("--specific-r0", *command.specific_r0) : 0;
        // Like the desktop's first box, a first number of 0 ends the run at once.
        if (numbers.front().IsZero()) return kDone;
        const SpecificSampleRequest request{.path = DialogPath(command.file),
                                            .read = ReadOptionsFor(command.fix_condition),
                                            .first = numbers.front(),
                                            .last_specific_r0 = last_specific_r0};
        numbers.erase(numbers.begin());
        const NextSample from_list = SamplesFromList(std::move(numbers));
        const NextSample print_and_go_on = [&](const SampleResult& found) {
            progress.EndLine();
            PrintMessage(std::cout, SampleResultText(found));
            return from_list(found);
        };
        const SpecificSampleResult result = FindSpecificSamples(request, print_and_go_on, progress);
        if (!result.missing) return kDone;
        progress.EndLine();
        PrintMessage(std::cerr, SampleNotFoundText(*result.missing, result.sample_count));
        return kUsageError;
    });
}

}  // namespace korvex::cli
