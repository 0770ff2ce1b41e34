// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/generate_command.h"

#include <iostream>

#include "generator/generate_file.h"
#include "korvex/failure.h"

namespace korvex::cli {

// Example: 20 individuals give "cohort20_Bootstrap samples (file11).txt".
std::string DefaultRecordFileName(std::int32_t individuals) {
    return "cohort" + std::to_string(individuals) + std::string(kRecordFileEnding);
}

int RunGenerate(const generator::GenerateOptions& options) {
    // The condition line is one quoted field on a line of its own.
    if (options.condition.find_first_of("\"\r\n") != std::string::npos) {
        // Checked before anything is written: a double quote, carriage return or line feed
        // anywhere in the condition gives exit code 2.
        std::cerr << "korvex-cli generate: the condition line cannot hold a double quote or a "
                     "line break.\n";
        return 2;
    }
    try {
        const generator::GenerateSummary summary = generator::WriteBootstrapRecordFile(options);
        std::cout << "Wrote " << options.out << ": " << options.samples << " bootstrap samples of "
                  << options.individuals << " individuals.\n";
        // An empty low-rank text is taken to mean there were no samples, and the run still ends
        // with code 0.
        if (summary.r0_low.empty()) {
            std::cout << "No samples, so no R0 ranks.\n";
            return 0;
        }
        std::cout << "R0 at rank 0.025: " << summary.r0_low << "\n"
                  << "R0 at rank 0.975: " << summary.r0_high << "\n";
        return 0;
    } catch (const KorvexError& error) {
        std::cerr << "korvex-cli generate: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace korvex::cli
