/*
 * Answers the generate command with an error message and exit code 1.
 */
#include "cli/generate.h"

#include <iostream>

namespace korvex::cli {

int RunGenerate(const GenerateOptions&) {
    std::cerr << "korvex-cli generate: not built yet\n";
    return 1;
}

}  // namespace korvex::cli
