// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace korvex::testing {

// What a program run left on its way out.
struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// How to start it besides its arguments.
struct Start {
    std::filesystem::path folder;  // the working folder; the test's own when empty
    std::string environment;       // "env ..." words put before the program, if any
};

inline Start InFolder(std::filesystem::path folder) {
    Start start;
    start.folder = std::move(folder);
    return start;
}
inline Start WithEnvironment(std::string environment) {
    Start start;
    start.environment = std::move(environment);
    return start;
}

// Runs a program with the arguments (each quoted for the shell); standard
// output and error are caught in files of `dir`.
Outcome RunProgram(const TempDir& dir, const std::string& program,
                   const std::vector<std::string>& arguments, const Start& start = {});

// Runs korvex-cli so.
Outcome RunCli(const TempDir& dir, const std::vector<std::string>& arguments,
               const Start& start = {});

// Whether the shell runs this command line without a failure (its output
// is dropped): "command -v Rscript", say.
bool Succeeds(const std::string& command);

// The report without its last line, the run time, which differs from run to run.
std::string WithoutRunTime(const std::string& summary_report);

}  // namespace korvex::testing
