// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "bootstrap/composition.h"
#include "bootstrap/record_set.h"

namespace korvex {

// One bootstrap sample named by number, as the specific-sample run reports it.
struct SampleResult {
    std::int32_t sample = 0;
    double coefficient = 0;  // the multinomial coefficient of its composition
    double r0 = 0;
    double lambda = 0;
};

// The multinomial coefficient of sample s of the record set. An individual
// number outside 1..n is an AnalysisError (see CountComposition).
SampleResult AnalyseSample(const RecordSet& records, std::int32_t s);

}  // namespace korvex
