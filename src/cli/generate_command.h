// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "generator/generate_options.h"
#include "korvex/specific_rate.h"

namespace korvex::cli {

// The ending the producing tool gives its bootstrap record files, and what an
// A5 run cuts from a long path to name its reports: "cohort20" + this ending
// gives reports named "cohort20_R0 ...".
inline constexpr std::string_view kRecordFileEnding = "_Bootstrap samples (file11).txt";
static_assert(kRecordFileEnding.size() == kA5NameCut);

// The file `generate` writes without --out: "cohort<n>" and the producing
// tool's ending, in the current folder.
std::string DefaultRecordFileName(std::int32_t individuals);

// korvex-cli generate: writes a realistic bootstrap record file and prints
// the R0 values at the 0.025 and 0.975 ranks. Returns the exit code.
int RunGenerate(const generator::GenerateOptions& options);

}  // namespace korvex::cli
