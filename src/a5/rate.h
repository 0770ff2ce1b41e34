// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootstrap/record_set.h"
#include "common/rate.h"

namespace korvex {

// What an analysis looks for: the life tables whose rate is this value.
struct SpecificRate {
    Rate rate = Rate::kR0;
    double value = 0;
};

// The rate that an analysis of `rate` reports beside it.
inline Rate OtherRate(Rate rate) {
    return DescriptionOf(rate).reported_beside;
}

// The rate of a sample's life table.
inline double RateOf(const RecordSet& records, Rate rate, std::int32_t sample) {
    return records.rate(rate, sample);
}

}  // namespace korvex
