// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "bootstrap/record_set.h"
#include "common/multinomial.h"

namespace korvex {

// How often each individual 1..n was drawn into one bootstrap sample:
// counts[i - 1] for individual i. A count is at most 72, so a byte holds it.
using Composition = std::array<std::uint8_t, RecordLimits::kMostIndividuals>;

// Counts the individuals of sample s. An individual number outside 1..n
// cannot come from a bootstrap of n individuals out of n: it is an
// AnalysisError naming the file, the sample, the position and the value.
void CountComposition(const RecordSet& records, std::int32_t s, Composition& counts);
// The same without the error: false when an individual number is outside 1..n.
bool TryCountComposition(const RecordSet& records, std::int32_t s, Composition& counts);

// The same bits as MultinomialCoefficient over counts.data(), faster: most
// counts of a bootstrap sample are 0, 1 or 2, which divide by no odd number,
// so only the individuals with a count of 3 or more are visited, in order.
double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n);

}  // namespace korvex
