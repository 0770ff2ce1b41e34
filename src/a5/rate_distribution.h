// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "a5/rate.h"
#include "bootstrap/record_set.h"

namespace korvex {

// One value of a rate in a record set and how many of its life tables have it.
struct RateCount {
    double value = 0;
    std::int64_t life_tables = 0;
    friend bool operator==(const RateCount&, const RateCount&) = default;
};

// The values of one rate (R0 or lambda) of a record set in ascending order,
// each different value once with its count: what one needs to choose a
// specific value by rank, to find the values near one, or to draw their
// histogram. Values are compared exactly, as the selection compares them; 0
// and -0 are one value.
class RateDistribution {
  public:
    RateDistribution(const RecordSet& records, Rate rate);

    Rate rate() const { return rate_; }
    std::int64_t life_tables() const { return life_tables_; }  // B
    const std::vector<RateCount>& values() const { return values_; }

    // The value at a 1-based position of all B values in ascending order
    // (1..life_tables()), with its count.
    const RateCount& AtPosition(std::int64_t position) const;

    // At most `most` different values nearest to `value`, in ascending order;
    // of two equally near, the smaller one.
    std::vector<RateCount> Nearest(double value, std::size_t most) const;

  private:
    Rate rate_ = Rate::kR0;
    std::int64_t life_tables_ = 0;
    std::vector<RateCount> values_;
    std::vector<std::int64_t> last_positions_;  // of each value among all B values
};

}  // namespace korvex
