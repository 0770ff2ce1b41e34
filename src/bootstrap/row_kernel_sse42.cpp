// SPDX-License-Identifier: GPL-3.0-or-later
// The SSE4.2 row kernel. This source alone is compiled for SSE4.2, and it is
// called only where the processor has it (row_kernel.cpp asks).
#include <nmmintrin.h>

#include "bootstrap/plain_fields.h"

namespace korvex {

const char* TakePlainFieldsSse42(const char* p, const char* last_start, std::int16_t* values,
                                 std::int32_t count, std::int32_t& done);
const char* FindFieldEndSse42(const char* p, bool quoted);

namespace {

struct Sse42Block {
    static constexpr int kBytes = 16;
    struct Classes {
        std::uint32_t digits = 0;
        std::uint32_t commas = 0;
        __m128i pairs;
    };

    static Classes Classify(const char* p) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
        const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
        const __m128i ones = _mm_and_si128(values, digits);
        // A 16-bit multiply is a bytewise one while every product fits a byte.
        const __m128i tens = _mm_mullo_epi16(_mm_slli_si128(ones, 1), _mm_set1_epi16(10));
        return {static_cast<std::uint32_t>(_mm_movemask_epi8(digits)),
                static_cast<std::uint32_t>(_mm_movemask_epi8(commas)), _mm_add_epi8(ones, tens)};
    }

    static std::uint32_t FieldEnds(const char* p, bool quoted) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ends =
            quoted ? _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))
                   : _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')),
                                  _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
    }

    static void StoreNumbers(const Classes& block, std::uint32_t at, std::int16_t* values) {
        const unsigned low = at & 0xFFu;
        const unsigned high = (at >> 8) & 0xFFu;
        const __m128i low_shuffle =
            _mm_load_si128(reinterpret_cast<const __m128i*>(kGroupShuffles.of[low]));
        const __m128i high_shuffle =
            _mm_add_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kGroupShuffles.of[high])),
                         _mm_set1_epi8(8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(values),
                         _mm_shuffle_epi8(block.pairs, low_shuffle));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(values + std::popcount(low)),
                         _mm_shuffle_epi8(block.pairs, high_shuffle));
    }
};

}  // namespace

const char* TakePlainFieldsSse42(const char* p, const char* last_start, std::int16_t* values,
                                 std::int32_t count, std::int32_t& done) {
    return TakeByBlocks<Sse42Block>(p, last_start, values, count, done);
}

const char* FindFieldEndSse42(const char* p, bool quoted) {
    return FindFieldEndByBlocks<Sse42Block>(p, quoted);
}

}  // namespace korvex
