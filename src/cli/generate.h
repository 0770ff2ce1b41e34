#pragma once

#include <cstdint>
#include <string>

namespace korvex::cli {

struct GenerateOptions {
    std::int64_t samples = 1000;    // B
    std::int32_t individuals = 30;  // n
    std::uint64_t seed = 1;
    std::string out;
    std::string condition = "AllBoot-Yes and KorvexMating-Yes";
};

// Writes a realistic bootstrap record file and prints the R0 values at the
// 0.025 and 0.975 ranks. Returns the exit code.
int RunGenerate(const GenerateOptions& options);

}  // namespace korvex::cli
