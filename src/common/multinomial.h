// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace korvex {

// n! as a running product 1 x 2 x ... x n.
inline double Factorial(std::int32_t n) {
    double factorial = 1.0;
    for (std::int32_t r = 1; r <= n; ++r) factorial = r * factorial;
    return factorial;
}

// How many times 2 divides c!: the exact halvings hidden in dividing by
// 2, 3, ..., c.
inline int TwosInFactorial(unsigned c) {
    static constexpr auto kTable = [] {
        std::array<int, 73> twos{};
        for (unsigned k = 2; k < twos.size(); ++k) twos[k] = twos[k - 1] + std::countr_zero(k);
        return twos;
    }();
    if (c < kTable.size()) return kTable[c];
    return TwosInFactorial(c - 1) + std::countr_zero(c);
}

// Divides by the odd parts of 3, 4, ..., c in turn: the divisions of c! that
// do not fall away (see MultinomialCoefficient). Counts of 0, 1 and 2 divide by nothing.
inline double DivideByOddPartsOfFactorial(double coefficient, unsigned c) {
    for (unsigned divisor = 3; divisor <= c; ++divisor) {
        const unsigned odd = divisor >> std::countr_zero(divisor);
        if (odd != 1) coefficient /= odd;
    }
    return coefficient;
}

// The multinomial coefficient n! / (c1! c2! ... cn!) of a composition:
// n! divided by 2, 3, ..., c for each individual in ascending order whose
// count c is 2 or more, one division at a time. The order fixes the rounding
// of the result, so every analysis gives the same bits for the same
// composition. counts[0..n) are the counts of individuals 1..n.
//
// A division by d = m x 2^k rounds exactly like a division by its odd part m
// followed by the exact scaling by 2^-k, and exact scalings may wait until the
// end: every value here lies far inside the normal range (1 to 72!), where
// scaling by a power of two commutes with rounding. So only the odd parts
// divide, in the same order, and most divisions (by 2 and by 4) fall away.
template <typename Count>
double MultinomialCoefficient(double factorial_n, const Count* counts, std::int32_t n) {
    double coefficient = factorial_n;
    int halvings = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned>(counts[i]);
        halvings += TwosInFactorial(c);
        coefficient = DivideByOddPartsOfFactorial(coefficient, c);
    }
    return std::ldexp(coefficient, -halvings);
}

}  // namespace korvex
