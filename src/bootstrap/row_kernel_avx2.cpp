// SPDX-License-Identifier: GPL-3.0-or-later
// The AVX2 row kernel. This source alone is compiled for AVX2, and it is
// called only where the processor has it (row_kernel.cpp asks).
#include <immintrin.h>

#include "bootstrap/plain_fields.h"

namespace korvex {

const char* TakePlainFieldsAvx2(const char* p, const char* last_start, std::int16_t* values,
                                std::int32_t count, std::int32_t& done);
const char* FindFieldEndAvx2(const char* p, bool quoted);

namespace {

struct Avx2Block {
    static constexpr int kBytes = 32;
    struct Classes {
        std::uint32_t digits = 0;
        std::uint32_t commas = 0;
        __m256i pairs;
    };

    static Classes Classify(const char* p) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i values = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
        const __m256i digits =
            _mm256_cmpeq_epi8(_mm256_min_epu8(values, _mm256_set1_epi8(9)), values);
        const __m256i commas = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(','));
        const __m256i ones = _mm256_and_si256(values, digits);
        // ones moved up one byte across the two halves; a 16-bit multiply is
        // a bytewise one while every product fits a byte.
        const __m256i before =
            _mm256_alignr_epi8(ones, _mm256_permute2x128_si256(ones, ones, 0x08), 15);
        const __m256i tens = _mm256_mullo_epi16(before, _mm256_set1_epi16(10));
        return {static_cast<std::uint32_t>(_mm256_movemask_epi8(digits)),
                static_cast<std::uint32_t>(_mm256_movemask_epi8(commas)),
                _mm256_add_epi8(ones, tens)};
    }

    static std::uint32_t FieldEnds(const char* p, bool quoted) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i ends =
            quoted ? _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"'))
                   : _mm256_or_si256(
                         _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(',')),
                         _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                         _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(ends));
    }

    // One group of 8 bytes of a half; `upper` for its bytes 8 to 15.
    static std::int16_t* StoreGroup(__m128i half, unsigned at, bool upper, std::int16_t* values) {
        __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kGroupShuffles.of[at]));
        if (upper) shuffle = _mm_add_epi8(shuffle, _mm_set1_epi8(8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(values), _mm_shuffle_epi8(half, shuffle));
        return values + std::popcount(at);
    }

    static void StoreNumbers(const Classes& block, std::uint32_t at, std::int16_t* values) {
        const __m128i low = _mm256_castsi256_si128(block.pairs);
        const __m128i high = _mm256_extracti128_si256(block.pairs, 1);
        values = StoreGroup(low, at & 0xFFu, false, values);
        values = StoreGroup(low, (at >> 8) & 0xFFu, true, values);
        values = StoreGroup(high, (at >> 16) & 0xFFu, false, values);
        StoreGroup(high, at >> 24, true, values);
    }
};

}  // namespace

const char* TakePlainFieldsAvx2(const char* p, const char* last_start, std::int16_t* values,
                                std::int32_t count, std::int32_t& done) {
    return TakeByBlocks<Avx2Block>(p, last_start, values, count, done);
}

const char* FindFieldEndAvx2(const char* p, bool quoted) {
    return FindFieldEndByBlocks<Avx2Block>(p, quoted);
}

}  // namespace korvex
