// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/r0_distribution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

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

}  // namespace

R0Distribution::R0Distribution(const RecordSet& records) : life_tables_(records.sample_count()) {
    std::vector<double> r0s;
    r0s.reserve(static_cast<std::size_t>(life_tables_));
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) r0s.push_back(records.r0(s));
    SortTotally(r0s);
    for (const double r0 : r0s) {
        if (values_.empty() || values_.back().r0 != r0) {
            values_.push_back({r0 + 0.0, 0});  // + 0.0 turns -0 into 0
        }
        ++values_.back().life_tables;
    }
    std::int64_t position = 0;
    last_positions_.reserve(values_.size());
    for (const R0Count& value : values_) {
        position += value.life_tables;
        last_positions_.push_back(position);
    }
}

const R0Count& R0Distribution::AtPosition(std::int64_t position) const {
    if (position < 1 || position > life_tables_) {
        throw std::out_of_range("R0 position " + std::to_string(position) + " of " +
                                std::to_string(life_tables_));
    }
    const auto at = std::lower_bound(last_positions_.begin(), last_positions_.end(), position);
    return values_[static_cast<std::size_t>(at - last_positions_.begin())];
}

std::vector<R0Count> R0Distribution::Nearest(double r0, std::size_t most) const {
    // Grow a window around r0's place: each step takes the nearer neighbour.
    auto low = std::lower_bound(values_.begin(), values_.end(), r0,
                                [](const R0Count& value, double x) { return value.r0 < x; });
    auto high = low;
    while (static_cast<std::size_t>(high - low) < most) {
        const bool can_go_low = low != values_.begin();
        const bool can_go_high = high != values_.end();
        if (!can_go_low && !can_go_high) break;
        const bool take_low = can_go_low && (!can_go_high || std::fabs(r0 - std::prev(low)->r0) <=
                                                                 std::fabs(high->r0 - r0));
        if (take_low) {
            --low;
        } else {
            ++high;
        }
    }
    return {low, high};
}

std::int64_t DifferentValueCount(std::vector<double> values) {
    SortTotally(values);
    std::int64_t different = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] != values[i - 1]) ++different;
    }
    return different;
}

}  // namespace korvex
