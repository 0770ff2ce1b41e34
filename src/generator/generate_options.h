// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace korvex::generator {

// The most individuals a generated file draws from: as many as the program
// reads, and few enough that every individual number has one or two digits.
inline constexpr std::int32_t kMostIndividuals = 72;

// What one generated bootstrap record file holds and where it goes.
struct GenerateOptions {
    std::int64_t samples = 1000;    // B, 0 or more
    std::int32_t individuals = 30;  // n, the cohort's size: 1..kMostIndividuals
    std::uint64_t seed = 1;
    std::string out;  // the file to write
    // The third line of the file: one quoted field, so no double quote or line break.
    std::string condition = "AllBoot-Yes and KorvexMating-Yes";
};

}  // namespace korvex::generator
