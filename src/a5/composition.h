#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bootstrap/lifetabl.h"

namespace korvex {

// How often each individual 1..n occurs in one bootstrap sample: counts[i - 1]
// for individual i. A count is at most 72, so a byte holds it.
using Composition = std::array<std::uint8_t, lifetabl::MaxIndividuals>;

// Counts the individuals of sample s. An individual number outside 1..n
// cannot come from a bootstrap of n individuals out of n: it is an
// AnalysisError naming the file, the sample, the position and the value.
void CountComposition(const lifetabl& lt, std::int32_t s, Composition& counts);

// n! as a running product 1 x 2 x ... x n.
double Factorial(std::int32_t n);

// n! divided by 2, 3, ..., c for each individual i = 1..n in ascending order
// whose count c is 2 or more, one division at a time: the order fixes the
// rounding of the stored value.
double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n);

// The first n counts as the key of the composition.
inline std::string_view CompositionKey(const Composition& counts, std::int32_t n) {
    return {reinterpret_cast<const char*>(counts.data()), static_cast<std::size_t>(n)};
}

}  // namespace korvex
