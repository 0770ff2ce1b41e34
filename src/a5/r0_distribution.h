// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bootstrap/record_set.h"

namespace korvex {

// One R0 of a record set and how many of its life tables have it.
struct R0Count {
    double r0 = 0;
    std::int64_t life_tables = 0;
    friend bool operator==(const R0Count&, const R0Count&) = default;
};

// The R0s of a record set in ascending order, each different value once with
// its count: what one needs to choose a specific R0 by rank, to find the R0s
// near a value, or to draw their histogram. Values are compared exactly, as
// the selection compares them; 0 and -0 are one value.
class R0Distribution {
  public:
    explicit R0Distribution(const RecordSet& records);

    std::int64_t life_tables() const { return life_tables_; }  // B
    const std::vector<R0Count>& values() const { return values_; }

    // The R0 at a 1-based position of all B R0s in ascending order
    // (1..life_tables()), with the count of its value.
    const R0Count& AtPosition(std::int64_t position) const;

    // At most `most` different R0s nearest to `r0`, in ascending order; of
    // two values equally near, the smaller one.
    std::vector<R0Count> Nearest(double r0, std::size_t most) const;

  private:
    std::int64_t life_tables_ = 0;
    std::vector<R0Count> values_;
    std::vector<std::int64_t> last_positions_;  // of each value among all B R0s
};

// The number of different values, compared exactly (0 and -0 are one value).
std::int64_t DifferentValueCount(std::vector<double> values);

}  // namespace korvex
