// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "common/rank.h"
#include "generator/generate_options.h"

namespace korvex::generator {

// The R0 texts at the 0.025 and 0.975 ranks of the sorted R0s, exactly as the
// file holds them; empty when the file has no samples.
struct GenerateSummary {
    std::string r0_low;
    std::string r0_high;
};

// 1-based position of the rank per_mille / 1000 among `count` values sorted
// ascending (see korvex::RankPosition).
std::int64_t RankPosition(std::int64_t count, std::int64_t per_mille);

// A number as the file holds it: at most 15 significant digits, so that the
// text reads back as one double wherever it is typed or read.
std::string RateText(double value);

// Writes the bootstrap record file that `options` describes and returns its
// R0 ranks. The seed's random numbers make the cohort first (MakeCohort),
// then the draws of the samples in order. Throws KorvexError, naming the
// option or the file, when an option is out of its range or the file cannot
// be written; then no file is left behind.
GenerateSummary WriteBootstrapRecordFile(const GenerateOptions& options);

}  // namespace korvex::generator
