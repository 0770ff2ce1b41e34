// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sample_command.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/console_run.h"
#include "cli/number_argument.h"
#include "korvex/specific_sample.h"

namespace korvex::cli {
namespace {

using Json = nlohmann::ordered_json;

// The numbers as the engine reads every shell's list; a text that is not a
// number refuses the command before the file is read.
SampleList ReadNumbers(const std::vector<std::string>& texts) {
    SampleList list = ReadSampleList(texts);
    if (list.not_a_number) NumberArgument(kSampleNumberName, *list.not_a_number);
    return list;
}

std::string JsonDocument(const std::string& file, const SpecificSampleResult& result) {
    Json document;
    document["file"] = file;
    document["bootstrap_samples"] = result.sample_count;
    document["report"] = result.report_path;
    document["samples"] = Json::array();
    for (const SampleResult& found : result.found) {
        document["samples"].push_back({{"sample", found.sample},
                                       {"multinomial_coefficient", found.coefficient},
                                       {"r0", found.r0},
                                       {"lambda", found.lambda}});
    }
    document["not_found"] = result.missing ? Json(result.missing->text) : Json(nullptr);
    // A path need not be UTF-8: a stray byte becomes U+FFFD rather than an error.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

int RunSampleCommand(const SampleCommand& command) {
    ConsoleProgress progress;
    return GuardedRun(progress, [&] {
        SampleList list = ReadNumbers(command.numbers);
        const double last_specific_r0 =
            command.specific_r0 ? NumberArgument("--specific-r0", *command.specific_r0) : 0;
        const SampleListRequest request{.path = DialogPath(command.file),
                                        .read = ReadOptionsFor(command.fix_condition),
                                        .list = std::move(list),
                                        .last_specific_r0 = last_specific_r0};
        const auto print_line = [&](const SampleResult& found) {
            if (command.json) return;
            progress.EndLine();
            std::cout << SampleFoundLine(found) << "\n" << std::flush;
        };
        const std::optional<SpecificSampleResult> result =
            FindListedSamples(request, print_line, progress);
        // Like the desktop's first box, a first number of 0 ends the run at once.
        if (!result) return kDone;
        progress.EndLine();
        if (command.json) std::cout << JsonDocument(request.path, *result);
        if (!result->missing) return kDone;
        PrintMessage(std::cerr, SampleNotFoundText(*result->missing, result->sample_count));
        return kUsageError;
    });
}

}  // namespace korvex::cli
