#pragma once

#include "generator/generate_options.h"

namespace korvex::cli {

// korvex-cli generate: writes a realistic bootstrap record file and prints
// the R0 values at the 0.025 and 0.975 ranks. Returns the exit code.
int RunGenerate(const generator::GenerateOptions& options);

}  // namespace korvex::cli
