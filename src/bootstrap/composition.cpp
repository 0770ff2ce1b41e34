// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/composition.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/errors.h"

namespace korvex {

namespace {

// The bits set in a word. Without the POPCNT instruction (not in every
// x86-64, so not in our builds) std::popcount is a library call; this is the
// same count in a few instructions, inlined.
int BitCount(std::uint64_t bits) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    bits -= (bits >> 1u) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2u) & 0x3333333333333333u);
    bits = (bits + (bits >> 4u)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56u);
#else
    return std::popcount(bits);
#endif
}

// coefficient / 2^halvings, as std::ldexp gives it, without a library call:
// a multinomial coefficient is at least 1, so the product is a normal number
// and the multiplication by a power of two is exact. halvings is at most 70
// (the twos in 72!).
double Halved(double coefficient, int halvings) {
    const std::uint64_t bits = static_cast<std::uint64_t>(1023 - halvings) << 52u;
    double power = 0;
    std::memcpy(&power, &bits, sizeof power);
    return coefficient * power;
}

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

// Keeps only the counts of individuals 1..n.
CountMasks MasksOfFirst(const Composition& counts, std::int32_t n) {
    CountMasks masks = MasksOf(counts);
    for (int word = 0; word < 2; ++word) {
        const int bits = std::clamp(n - 64 * word, 0, 64);
        const std::uint64_t kept = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        masks.twos[word] &= kept;
        masks.larger[word] &= kept;
    }
    return masks;
}

// Calls visit(c) for each count c of 3 or more, in the order of the individuals.
template <class Visit>
void ForEachLargerCount(const Composition& counts, const CountMasks& masks, Visit visit) {
    for (int word = 0; word < 2; ++word) {
        for (std::uint64_t larger = masks.larger[word]; larger != 0; larger &= larger - 1) {
            visit(unsigned{counts[static_cast<std::size_t>(64 * word + std::countr_zero(larger))]});
        }
    }
}

}  // namespace

double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n) {
    const CountMasks masks = MasksOfFirst(counts, n);
    double coefficient = factorial_n;
    int halvings = BitCount(masks.twos[0]) + BitCount(masks.twos[1]);
    ForEachLargerCount(counts, masks, [&](unsigned c) {
        halvings += TwosInFactorial(c);
        coefficient = DivideByOddPartsOfFactorial(coefficient, c);
    });
    return Halved(coefficient, halvings);
}

MultinomialCoefficients::MultinomialCoefficients(std::int32_t n)
    : n_(n), factorial_n_(Factorial(n)), remembered_(std::size_t{1} << kPlaceBits) {}

double MultinomialCoefficients::Of(const Composition& counts) {
    const CountMasks masks = MasksOfFirst(counts, n_);
    // The sequence of counts of 3 or more, 7 bits each (c - 2, never 0), in
    // a word; nine of them fill it, and a longer sequence is divided anew.
    constexpr int kLongest = 9;
    int larger = 0;
    int halvings = BitCount(masks.twos[0]) + BitCount(masks.twos[1]);
    std::uint64_t sequence = 0;
    ForEachLargerCount(counts, masks, [&](unsigned c) {
        ++larger;
        halvings += TwosInFactorial(c);
        sequence = (sequence << 7u) | (c - 2);
    });
    if (larger > kLongest) return MultinomialCoefficient(factorial_n_, counts, n_);
    Remembered& place = remembered_[static_cast<std::size_t>((sequence * 0x9E3779B97F4A7C15u) >>
                                                             (64 - kPlaceBits))];
    if (place.sequence != sequence) {
        double divided = factorial_n_;
        ForEachLargerCount(counts, masks,
                           [&](unsigned c) { divided = DivideByOddPartsOfFactorial(divided, c); });
        place = {sequence, divided};
    }
    return Halved(place.divided, halvings);
}

bool TryCountComposition(const RecordSet& records, std::int32_t s, Composition& counts) {
    const std::int32_t n = records.sample_size();
    // Eight numbers to a word; a byte of 0 stands for a number outside
    // 1..127, outside 1..n as well. Every held number is 0..127, so adding
    // 0x7F to a byte sets its top bit exactly when the number is at least 1,
    // adding 0x7F - n exactly when it is above n, and no carry crosses a
    // byte. The bytes beyond n are cleared.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    const int words = (n + 7) / 8;
    std::uint64_t numbers[RecordSet::kGroups];
    records.HeldGroups(s, numbers);
    std::uint64_t bad = 0;
    for (int w = 0; w < words; ++w) {
        const int lanes = std::min(8, n - 8 * w);
        const std::uint64_t kept =
            lanes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * lanes)) - 1;
        const std::uint64_t word = numbers[w] & kept;
        numbers[w] = word;
        bad |= ((word + 0x7F * kOnes) & kTops & kept) ^ (kTops & kept);
        bad |= (word + static_cast<std::uint64_t>(0x7F - n) * kOnes) & kTops & kept;
    }
    if (bad != 0) return false;

    // Each number counts at its own place, taken from the words rather than
    // from memory: whole words first, their eight bytes with no test between
    // them, then the numbers of the last word up to n.
    counts.fill(0);
    const int whole_words = n / 8;
    for (int w = 0; w < whole_words; ++w) {
        const std::uint64_t word = numbers[w];
        for (unsigned lane = 0; lane < 8; ++lane) ++counts[((word >> (8 * lane)) & 0xFFu) - 1];
    }
    std::uint64_t word = whole_words < words ? numbers[whole_words] : 0;
    for (int lane = 8 * whole_words; lane < n; ++lane, word >>= 8u) ++counts[(word & 0xFFu) - 1];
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
