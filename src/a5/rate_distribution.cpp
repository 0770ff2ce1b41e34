// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/rate_distribution.h"

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace korvex {
namespace {

// A double's place in IEEE total order as a signed integer: a negative
// value's bits, but the sign, are flipped so that larger magnitudes come
// first. What std::strong_order compares, which emscripten's C++ library
// declares for doubles but does not define.
std::int64_t TotalOrderKey(double value) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// In ascending order by IEEE total order: a strict order even for a NaN, with
// -0 just before 0, so that they stand together.
void SortTotally(std::vector<double>& values) {
    std::sort(values.begin(), values.end(),
              [](double a, double b) { return TotalOrderKey(a) < TotalOrderKey(b); });
}

// The double whose TotalOrderKey is `key`.
double ValueOf(std::int64_t key) {
    const std::int64_t bits =
        key ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(key >> 63) >> 1);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A rate's values counted in a table while there are few of them (a file's
// R0s: a few thousand): then only the different values need sorting, not all
// B of them. Nothing when they grow past kFewValues, or at a NaN, which is
// never equal to itself and so never counted with another.
std::optional<std::vector<RateCount>> CountFewValues(const RecordSet& records, Rate rate) {
    constexpr std::size_t kFewValues = std::size_t{1} << 16;
    boost::unordered_flat_map<std::int64_t, std::int64_t> counts;
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        const double value = RateOf(records, rate, s) + 0.0;  // -0 counts as 0
        if (std::isnan(value)) return std::nullopt;
        ++counts[TotalOrderKey(value)];
        if (counts.size() > kFewValues) return std::nullopt;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<RateCount> values;
    values.reserve(sorted.size());
    for (const auto& [key, life_tables] : sorted) values.push_back({ValueOf(key), life_tables});
    return values;
}

}  // namespace

RateDistribution::RateDistribution(const RecordSet& records, Rate rate)
    : rate_(rate), life_tables_(records.sample_count()) {
    if (std::optional<std::vector<RateCount>> counted = CountFewValues(records, rate)) {
        values_ = std::move(*counted);
    } else {
        std::vector<double> sorted;
        sorted.reserve(static_cast<std::size_t>(life_tables_));
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
            sorted.push_back(RateOf(records, rate, s));
        }
        SortTotally(sorted);
        for (const double value : sorted) {
            if (values_.empty() || values_.back().value != value) {
                values_.push_back({value + 0.0, 0});  // + 0.0 turns -0 into 0
            }
            ++values_.back().life_tables;
        }
    }
    std::int64_t position = 0;
    last_positions_.reserve(values_.size());
    for (const RateCount& value : values_) {
        position += value.life_tables;
        last_positions_.push_back(position);
    }
}

const RateCount& RateDistribution::AtPosition(std::int64_t position) const {
    if (position < 1 || position > life_tables_) {
        throw std::out_of_range("Position " + std::to_string(position) + " of " +
                                std::to_string(life_tables_) + " values");
    }
    const auto at = std::lower_bound(last_positions_.begin(), last_positions_.end(), position);
    return values_[static_cast<std::size_t>(at - last_positions_.begin())];
}

std::vector<RateCount> RateDistribution::Nearest(double value, std::size_t most) const {
    // Grow a window around the value's place: each step takes the nearer neighbour.
    auto low = std::lower_bound(values_.begin(), values_.end(), value,
                                [](const RateCount& known, double x) { return known.value < x; });
    auto high = low;
    while (static_cast<std::size_t>(high - low) < most) {
        const bool can_go_low = low != values_.begin();
        const bool can_go_high = high != values_.end();
        if (!can_go_low && !can_go_high) break;
        const bool take_low =
            can_go_low && (!can_go_high || std::fabs(value - std::prev(low)->value) <=
                                               std::fabs(high->value - value));
        if (take_low) {
            --low;
        } else {
            ++high;
        }
    }
    return {low, high};
}

}  // namespace korvex
