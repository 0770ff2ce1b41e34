#pragma once

#include <cstdint>

namespace korvex {

// n! as a running product 1 x 2 x ... x n.
inline double Factorial(std::int32_t n) {
    double factorial = 1.0;
    for (std::int32_t r = 1; r <= n; ++r) factorial = r * factorial;
    return factorial;
}

// n! divided by 2, 3, ..., c for each individual in ascending order whose
// count c is 2 or more, one division at a time. The order fixes the rounding
// of the result, so every analysis gives the same bits for the same
// composition. counts[0..n) are the counts of individuals 1..n.
template <typename Count>
double MultinomialCoefficient(double factorial_n, const Count* counts, std::int32_t n) {
    double coefficient = factorial_n;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::int32_t>(counts[i]);
        for (std::int32_t divisor = 2; divisor <= c; ++divisor) coefficient /= divisor;
    }
    return coefficient;
}

}  // namespace korvex
