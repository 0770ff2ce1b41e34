// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/composition.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/errors.h"

namespace korvex {

namespace {

// Which counts are 2, and which are 3 or more: bit i for counts[i].
struct CountMasks {
    std::uint64_t twos[2] = {};
    std::uint64_t larger[2] = {};
};

#if defined(__SSE2__)
CountMasks MasksOf(const Composition& counts) {
    static_assert(RecordLimits::kMostIndividuals == 72, "four blocks of 16 and one of 8");
    const __m128i two = _mm_set1_epi8(2);
    CountMasks masks;
    for (int block = 0; block < 5; ++block) {
        // Counts are at most 72, so the signed comparison of bytes is right.
        const auto* at = reinterpret_cast<const __m128i*>(counts.data() + 16 * block);
        const __m128i values = block < 4 ? _mm_loadu_si128(at) : _mm_loadl_epi64(at);
        const auto twos =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, two)));
        const auto larger =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(values, two)));
        const int word = block / 4;
        const int shift = 16 * (block % 4);
        masks.twos[word] |= std::uint64_t{block < 4 ? twos : twos & 0xFFu} << shift;
        masks.larger[word] |= std::uint64_t{block < 4 ? larger : larger & 0xFFu} << shift;
    }
    return masks;
}
#else
CountMasks MasksOf(const Composition& counts) {
    CountMasks masks;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        masks.twos[i / 64] |= std::uint64_t{counts[i] == 2} << (i % 64);
        masks.larger[i / 64] |= std::uint64_t{counts[i] > 2} << (i % 64);
    }
    return masks;
}
#endif

}  // namespace

double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n) {
    CountMasks masks = MasksOf(counts);
    // Only the counts of individuals 1..n count.
    for (int word = 0; word < 2; ++word) {
        const int bits = std::clamp(n - 64 * word, 0, 64);
        const std::uint64_t kept = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        masks.twos[word] &= kept;
        masks.larger[word] &= kept;
    }
    double coefficient = factorial_n;
    int halvings = std::popcount(masks.twos[0]) + std::popcount(masks.twos[1]);
    for (int word = 0; word < 2; ++word) {
        for (std::uint64_t larger = masks.larger[word]; larger != 0; larger &= larger - 1) {
            const auto i = static_cast<std::size_t>(64 * word + std::countr_zero(larger));
            const unsigned c = counts[i];
            halvings += TwosInFactorial(c);
            coefficient = DivideByOddPartsOfFactorial(coefficient, c);
        }
    }
    return std::ldexp(coefficient, -halvings);
}

bool TryCountComposition(const RecordSet& records, std::int32_t s, Composition& counts) {
    const std::int32_t n = records.sample_size();
    counts.fill(0);
    // A byte of 0 stands for a number outside 1..127: outside 1..n as well.
    std::array<std::uint8_t, RecordLimits::kMostIndividuals> individuals;
    records.HeldIndividuals(s, individuals.data());
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t individual = individuals[static_cast<std::size_t>(p)];
        if (individual < 1 || individual > n) return false;
        ++counts[static_cast<std::size_t>(individual - 1)];
    }
    return true;
}

void CountComposition(const RecordSet& records, std::int32_t s, Composition& counts) {
    if (TryCountComposition(records, s, counts)) return;
    const std::int32_t n = records.sample_size();
    std::int32_t p = 1;
    while (records.individual(s, p) >= 1 && records.individual(s, p) <= n) ++p;
    throw AnalysisError("Bootstrap sample " + std::to_string(s) + " of \"" + records.path() +
                        "\" holds the individual number " +
                        std::to_string(records.individual(s, p)) + " at position " +
                        std::to_string(p) + ". A bootstrap sample of " + std::to_string(n) +
                        " individuals can only hold individuals 1 to " + std::to_string(n) + ".");
}

}  // namespace korvex
