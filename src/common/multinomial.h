// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvex {

// n! as a running product 1 x 2 x ... x n.
inline double Factorial(std::int32_t n) {
    double factorial = 1.0;
    for (std::int32_t r = 1; r <= n; ++r) factorial = r * factorial;
    return factorial;
}

// n^n, the number of ordered bootstrap samples of n individuals (A of the
// summary), rounded once to the nearest double. Computed exactly in whole
// numbers rather than by std::pow, whose last bit differs between C
// libraries (mingw-w64's for 20 of the n up to 72; glibc's is exact here),
// so that every build writes the same figures.
inline double OrderedSampleCount(std::int32_t n) {
    if (n <= 0) return n == 0 ? 1.0 : 0.0;
    std::vector<std::uint32_t> limbs{1};  // little-endian, 32 bits each
    for (std::int32_t k = 0; k < n; ++k) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product =
                std::uint64_t{limb} * static_cast<std::uint32_t>(n) + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // The top 64 bits, whether any bit below them is set, and where they stand.
    const int top_bits = 32 - std::countl_zero(limbs.back());
    const int bits = static_cast<int>(32 * (limbs.size() - 1)) + top_bits;
    const auto bit = [&](int i) {
        return (limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u;
    };
    std::uint64_t top = 0;
    bool below = false;
    for (int i = bits - 1; i >= 0; --i) {
        if (i >= bits - 64) {
            top = (top << 1) | bit(i);
        } else if (bit(i) != 0) {
            below = true;
            break;
        }
    }
    if (bits < 64) top <<= (64 - bits);
    // n^n is about top x 2^(bits - 64). 53 of the 64 bits are kept; the other
    // 11 and `below` round them to nearest, ties to even.
    std::uint64_t kept = top >> 11;
    const std::uint64_t rest = top & 0x7FF;
    constexpr std::uint64_t kHalf = 0x400;
    if (rest > kHalf || (rest == kHalf && (below || (kept & 1) != 0))) ++kept;
    return std::ldexp(static_cast<double>(kept), bits - 53);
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
