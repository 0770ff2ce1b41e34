// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/multinomial.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace korvex {
namespace {

// The rule as written: one division by every divisor 2..c, in order. The
// coefficient in use divides by odd parts only and scales at the end; it must
// give the same bits.
double ByEveryDivisor(double factorial_n, const std::array<int, 72>& counts, int n) {
    double coefficient = factorial_n;
    for (int i = 0; i < n; ++i) {
        for (int divisor = 2; divisor <= counts[static_cast<std::size_t>(i)]; ++divisor) {
            coefficient /= divisor;
        }
    }
    return coefficient;
}

TEST(MultinomialCoefficient, SameBitsAsOneDivisionByEveryDivisor) {
    std::mt19937 random(72);
    std::array<int, 72> counts{};
    for (int trial = 0; trial < 200000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 72);
        // Draws from a few individuals up to all n, so that counts run from 1 to n.
        const int pool = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        counts.fill(0);
        for (int draw = 0; draw < n; ++draw) ++counts[random() % static_cast<unsigned>(pool)];
        std::shuffle(counts.begin(), counts.begin() + n, random);
        const double factorial = Factorial(n);
        ASSERT_EQ(MultinomialCoefficient(factorial, counts.data(), n),
                  ByEveryDivisor(factorial, counts, n))
            << "trial " << trial << ", n " << n;
    }
}

}  // namespace
}  // namespace korvex
