// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/sample_coefficient.h"

namespace korvex {

// Tallies how often each individual occurs in sample s, then builds the coefficient from n! and
// those tallies; R0 and lambda come from the record set.
SampleResult AnalyseSample(const RecordSet& records, std::int32_t s) {
    Composition counts{};
    CountComposition(records, s, counts);
    const std::int32_t n = records.sample_size();
    return {.sample = s,
            .coefficient = MultinomialCoefficient(Factorial(n), counts, n),
            .r0 = records.r0(s),
            .lambda = records.lambda(s)};
}

}  // namespace korvex
