// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvex::testing {

// One sample of a bootstrap record file, its numbers as the file holds them.
struct RecordSample {
    std::vector<int> individuals;
    std::string r0 = "1.5";
    std::string lambda = "1.1";
};

// The text of a bootstrap record file in the producing tool's layout: two
// titles, the condition line, B and n, one line per sample, 16 trailer
// fields; CR LF line ends. n is taken from the first sample (0 without one)
// unless given.
std::string RecordFileText(const std::vector<RecordSample>& samples,
                           const std::string& condition = "AllBoot-Yes and KorvexMating-Yes",
                           int sample_size = -1);

// The 16 trailer fields, four to a line.
std::string TrailerText();

// Writes a generated bootstrap record file at `path`, as
// korvex-cli generate --samples SAMPLES --individuals INDIVIDUALS --seed SEED
// writes it.
void WriteGeneratedFile(const std::filesystem::path& path, std::int64_t samples,
                        std::int32_t individuals, std::uint64_t seed);

}  // namespace korvex::testing
