// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "a5/rate_distribution.h"
#include "a5/selection.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// What a file's summary says of one rate: its smallest and largest values and
// its values at the ranks 0.025, 0.5 and 0.975, each with how many life
// tables have it. korvex-cli r0 and lambda print it; the page shows it.
struct RateSummary {
    // A value at a rank: the rank as the summary writes it ("0.025"), the
    // 1-based position among all B values in ascending order (RankPosition),
    // and the value there with its count.
    struct AtRank {
        std::string_view rank;
        std::int64_t position = 0;
        RateCount value;
    };

    Rate rate = Rate::kR0;
    std::int32_t different_values = 0;
    // None of these when the file holds no life table (B = 0).
    std::optional<RateCount> smallest;
    std::optional<RateCount> largest;
    std::vector<AtRank> at_ranks;  // at kSummaryRanks, in their order

    // The 95 % percentile interval: the values at ranks 0.025 and 0.975
    // (at_ranks' first and last), none when B = 0.
    std::optional<RateCount> interval_low() const;
    std::optional<RateCount> interval_high() const;
};

// The ranks a summary gives, in their order.
inline constexpr std::array<std::string_view, 3> kSummaryRanks = {"0.025", "0.5", "0.975"};

// A file's summary: B, n, how many different values each rate takes, and
// each rate's RateSummary.
struct FileSummary {
    std::string path;
    std::int32_t samples = 0;      // B
    std::int32_t sample_size = 0;  // n
    DifferentValues different;
    std::array<RateSummary, kRateCount> rates;  // indexed by IndexOf(rate)

    const RateSummary& of(Rate rate) const { return rates[IndexOf(rate)]; }
};

// The summary of one rate from its distribution.
RateSummary SummariseRate(const RateDistribution& distribution, std::int32_t different_values);

// The summary from the different values (CountDifferentValues, which an
// analysis of the same read takes as SharedSums::different_values) and the
// distributions a shell keeps for ranks, nearest values and pictures
// anyway: a rate without one (nullptr) keeps an empty RateSummary.
FileSummary SummariseFile(const RecordSet& records, const DifferentValues& different,
                          const std::array<const RateDistribution*, kRateCount>& distributions);

// "2.25 (4 life tables)": the value in standard number text, so that it can
// be typed into the desktop program or korvex-cli as it stands, and its count.
std::string ValueWithCount(const RateCount& value);

// The summary of a rate as korvex-cli r0 and lambda print it:
//   File: <path>
//   Bootstrap life tables (B): 300
//   Sample size (n): 20
//   Different R0s: 74
//   Different lambdas: 74
//   Smallest R0: 0 (5 life tables)
//   Largest R0: 30.15 (1 life table)
//   R0 at rank 0.025: 0.55 (2 life tables)      (and 0.5, 0.975)
// or, when B = 0, "The file holds no bootstrap life table, so no R0.".
std::string FileSummaryText(const FileSummary& summary, Rate rate);

// "95 % of the bootstrap R0s lie between 2.25 and 21.85 (ranks 0.025 and
// 0.975)"; "" when B = 0. No full stop, no line end.
std::string PercentileIntervalText(const RateSummary& summary);

}  // namespace korvex
