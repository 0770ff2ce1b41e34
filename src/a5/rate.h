// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "bootstrap/record_set.h"

namespace korvex {

// The rate of a bootstrap life table that an A5 analysis selects by: its net
// reproductive rate (R0) or its finite rate of increase (lambda). Everything
// else of an analysis is the same for both.
enum class Rate { kR0, kLambda };

// What an analysis looks for: the life tables whose rate is this value.
struct SpecificRate {
    Rate rate = Rate::kR0;
    double value = 0;
};

// The rate that an analysis of `rate` reports beside it.
inline Rate OtherRate(Rate rate) {
    return rate == Rate::kR0 ? Rate::kLambda : Rate::kR0;
}

// The rate of a sample's life table.
inline double RateOf(const RecordSet& records, Rate rate, std::int32_t sample) {
    return rate == Rate::kR0 ? records.r0(sample) : records.lambda(sample);
}

}  // namespace korvex
