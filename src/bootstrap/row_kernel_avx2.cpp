// SPDX-License-Identifier: GPL-3.0-or-later
// The AVX2 row kernel. This source alone is compiled for AVX2, and it is
// called only where the processor has it (row_kernel.cpp asks).
#include <immintrin.h>

#include "bootstrap/plain_fields.h"
#include "bootstrap/row_kernels.h"

namespace korvex {

namespace {

// Two chunks of 32 bytes.
struct Avx2Block {
    // One block covers a whole window of 64 bytes, so the digit and comma masks each hold one bit
    // per byte.
    static constexpr int kBytes = 64;
    struct Classes {
        std::uint64_t digits = 0;
        std::uint64_t commas = 0;
        __m256i pairs[2];
    };

    // In the result, bit k of `digits` is set when byte k is '0' to '9'. Byte k of `pairs` is
    // digit k plus ten times digit k - 1, with non-digits counted as 0. Example: for "47," byte 1
    // holds 7 + 40 = 47.
    static Classes Classify(const char* p) {
        Classes block;
        __m256i ones_before = _mm256_setzero_si256();  // of the chunk before
        for (int chunk = 0; chunk < 2; ++chunk) {
            const __m256i bytes =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * chunk));
            // Subtracting '0' wraps every non-digit byte to an unsigned value above 9. The minimum
            // with 9 therefore equals the value only for 0 to 9.
            const __m256i values = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
            const __m256i digits =
                _mm256_cmpeq_epi8(_mm256_min_epu8(values, _mm256_set1_epi8(9)), values);
            const __m256i commas = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(','));
            const __m256i ones = _mm256_and_si256(values, digits);
            // ones moved up one byte across the halves, the first from the
            // chunk before; a 16-bit multiply is a bytewise one while every
            // product fits a byte.
            const __m256i before =
                _mm256_alignr_epi8(ones, _mm256_permute2x128_si256(ones_before, ones, 0x21), 15);
            // Each 16-bit lane holds two bytes, hi and lo, and multiplying the lane by 10 gives
            // 10·hi·256 + 10·lo. Because 10·lo ≤ 90 < 256, nothing carries into the high byte, so
            // the low bytes of `tens` are exact products.
            const __m256i tens = _mm256_mullo_epi16(before, _mm256_set1_epi16(10));
            block.pairs[chunk] = _mm256_add_epi8(ones, tens);
            // The mask is cast to 32 bits before it is widened, so a set top bit cannot spread
            // into the other chunk's half of the 64-bit mask.
            block.digits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(digits))}
                            << (32 * chunk);
            block.commas |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(commas))}
                            << (32 * chunk);
            ones_before = ones;
        }
        return block;
    }

    // Returns one bit for each byte of the 64 that ends a field: a double quote when `quoted`,
    // otherwise a comma, CR or LF.
    static std::uint64_t FieldEnds(const char* p, bool quoted) {
        std::uint64_t ends = 0;
        for (int chunk = 0; chunk < 2; ++chunk) {
            const __m256i bytes =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * chunk));
            const __m256i found =
                quoted ? _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"'))
                       : _mm256_or_si256(
                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(',')),
                             _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))));
            ends |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(found))}
                    << (32 * chunk);
        }
        return ends;
    }

    // Each group covers 8 bytes. group / 4 picks the 32-byte chunk and (group / 2) % 2 picks its
    // 128-bit half. For odd groups, 8 is added to the shuffle's indices so they reach the upper 8
    // bytes of that half.
    static void StoreNumbers(const Classes& block, std::uint64_t at, std::int16_t* values) {
        for (int group = 0; group < 8; ++group) {
            const __m256i chunk = block.pairs[group / 4];
            const __m128i half = (group / 2) % 2 == 0 ? _mm256_castsi256_si128(chunk)
                                                      : _mm256_extracti128_si256(chunk, 1);
            const unsigned mask = GroupMask(at, group);
            __m128i shuffle =
                _mm_load_si128(reinterpret_cast<const __m128i*>(kGroupShuffles.of[mask]));
            if (group % 2 == 1) shuffle = _mm_add_epi8(shuffle, _mm_set1_epi8(8));
            // Each store writes 8 bytes, but `values` moves on only by the number of bits set in
            // the group's mask, so the next group writes over the unused tail.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(values), _mm_shuffle_epi8(half, shuffle));
            values += std::popcount(mask);
        }
    }
};
// Checks at compile time that the block meets the RowKernelBlock concept that TakeByBlocks and
// FindFieldEndByBlocks require.
static_assert(RowKernelBlock<Avx2Block>);

}  // namespace

// constinit makes this a constant-initialised object, so row_kernel.cpp can take its address at
// any point of static initialisation.
constinit const RowKernel kAvx2RowKernel{
    .name = "AVX2", .take = TakeByBlocks<Avx2Block>, .find_end = FindFieldEndByBlocks<Avx2Block>};

}  // namespace korvex
