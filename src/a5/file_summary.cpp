// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/file_summary.h"

#include "common/number_text.h"
#include "common/rank.h"

namespace korvex {

// Turns a rate's distribution of bootstrap values into a summary, and the summary into text.
// SummariseFile fills one RateSummary per rate, calling SummariseRate only where a distribution
// was handed in. SummariseRate takes the smallest and largest values and, for each rank of
// kSummaryRanks, the position that RankPosition gives among the B life tables and the value found
// there. FileSummaryText and PercentileIntervalText then read those fields, the interval being the
// values at the first and last listed ranks.
std::optional<RateCount> RateSummary::interval_low() const {
    if (at_ranks.empty()) return std::nullopt;
    return at_ranks.front().value;
}

std::optional<RateCount> RateSummary::interval_high() const {
    if (at_ranks.empty()) return std::nullopt;
    return at_ranks.back().value;
}

RateSummary SummariseRate(const RateDistribution& distribution, std::int32_t different_values) {
    RateSummary summary;
    summary.rate = distribution.rate();
    summary.different_values = different_values;
    const std::int64_t b = distribution.life_tables();
    // With no life tables the summary keeps only the rate and its count of different values:
    // smallest, largest and at_ranks stay empty, which FileSummaryText and PercentileIntervalText
    // check.
    if (b == 0) return summary;
    summary.smallest = distribution.values().front();
    summary.largest = distribution.values().back();
    // at_ranks follows the order of kSummaryRanks, so interval_low and interval_high read its
    // first and last entries.
    for (const std::string_view rank : kSummaryRanks) {
        const std::int64_t position = RankPosition(b, *ReadRank(rank));
        summary.at_ranks.push_back(
            {.rank = rank, .position = position, .value = distribution.AtPosition(position)});
    }
    return summary;
}

FileSummary SummariseFile(const RecordSet& records, const DifferentValues& different,
                          const std::array<const RateDistribution*, kRateCount>& distributions) {
    FileSummary summary;
    summary.path = records.path();
    summary.samples = records.sample_count();
    summary.sample_size = records.sample_size();
    summary.different = different;
    for (const RateDescription& rate : kRates) {
        const std::size_t k = IndexOf(rate.rate);
        summary.rates[k].rate = rate.rate;
        summary.rates[k].different_values = different.of(rate.rate);
        // The rate and count are set first so that a rate without a distribution still reports
        // them; with one, SummariseRate's result replaces the whole entry.
        if (distributions[k] != nullptr) {
            summary.rates[k] = SummariseRate(*distributions[k], different.of(rate.rate));
        }
    }
    return summary;
}

std::string ValueWithCount(const RateCount& value) {
    return StandardNumberText(value.value) + " (" + std::to_string(value.life_tables) +
           (value.life_tables == 1 ? " life table)" : " life tables)");
}

std::string FileSummaryText(const FileSummary& summary, Rate rate) {
    std::string text = "File: " + summary.path + "\n";
    text += "Bootstrap life tables (B): " + std::to_string(summary.samples) + "\n";
    text += "Sample size (n): " + std::to_string(summary.sample_size) + "\n";
    for (const RateDescription& each : kRates) {
        text += "Different " + std::string(each.plural) + ": " +
                std::to_string(summary.different.of(each.rate)) + "\n";
    }
    const RateSummary& of_rate = summary.of(rate);
    const std::string name(DescriptionOf(rate).name);
    // Both checks are needed: a rate may lack a distribution even when the file holds samples,
    // which leaves smallest empty.
    if (summary.samples == 0 || !of_rate.smallest) {
        return text + "The file holds no bootstrap life table, so no " + name + ".\n";
    }
    text += "Smallest " + name + ": " + ValueWithCount(*of_rate.smallest) + "\n";
    text += "Largest " + name + ": " + ValueWithCount(*of_rate.largest) + "\n";
    for (const RateSummary::AtRank& at : of_rate.at_ranks) {
        text += name + " at rank " + std::string(at.rank) + ": " + ValueWithCount(at.value) + "\n";
    }
    return text;
}

std::string PercentileIntervalText(const RateSummary& summary) {
    if (summary.at_ranks.empty()) return "";
    return "95 % of the bootstrap " + std::string(DescriptionOf(summary.rate).plural) +
           " lie between " + StandardNumberText(summary.interval_low()->value) + " and " +
           StandardNumberText(summary.interval_high()->value) + " (ranks " +
           std::string(kSummaryRanks.front()) + " and " + std::string(kSummaryRanks.back()) + ")";
}

}  // namespace korvex
