// SPDX-License-Identifier: GPL-3.0-or-later
// The SSE4.2 row kernel. This source alone is compiled for SSE4.2, and it is
// called only where the processor has it (row_kernel.cpp asks).
#include <nmmintrin.h>

#include "bootstrap/plain_fields.h"
#include "bootstrap/row_kernels.h"

namespace korvex {

namespace {

// Four chunks of 16 bytes.
struct Sse42Block {
    // The block is read as four 16-byte chunks that together cover the 64-byte window.
    static constexpr int kBytes = 64;
    struct Classes {
        std::uint64_t digits = 0;
        std::uint64_t commas = 0;
        __m128i pairs[4];
    };

    // Does the same as the AVX2 classification: digit and comma masks, plus in `pairs` each digit
    // added to ten times the digit before it.
    static Classes Classify(const char* p) {
        Classes block;
        __m128i ones_before = _mm_setzero_si128();  // of the chunk before
        for (int chunk = 0; chunk < 4; ++chunk) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * chunk));
            const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
            // Non-digits wrap above 9 after the subtraction, so only '0' to '9' survive the
            // minimum unchanged.
            const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
            const __m128i commas = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
            const __m128i ones = _mm_and_si128(values, digits);
            // ones moved up one byte, the first from the chunk before; a
            // 16-bit multiply is a bytewise one while every product fits a byte.
            const __m128i tens =
                _mm_mullo_epi16(_mm_alignr_epi8(ones, ones_before, 15), _mm_set1_epi16(10));
            // alignr takes the last byte of the chunk before followed by bytes 0 to 14 of this
            // chunk, and ones_before starts at zero, so the block's first byte gets no tens.
            block.pairs[chunk] = _mm_add_epi8(ones, tens);
            // A chunk's 16 mask bits are shifted to its own place in the mask: chunk 2, for
            // example, fills bits 32 to 47.
            block.digits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(digits))}
                            << (16 * chunk);
            block.commas |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(commas))}
                            << (16 * chunk);
            ones_before = ones;
        }
        return block;
    }

    // Sets a bit for each of the 64 bytes that ends the field: a quote when `quoted`, otherwise a
    // comma, CR or LF.
    static std::uint64_t FieldEnds(const char* p, bool quoted) {
        std::uint64_t ends = 0;
        for (int chunk = 0; chunk < 4; ++chunk) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * chunk));
            const __m128i found =
                quoted ? _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))
                       : _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
            ends |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(found))}
                    << (16 * chunk);
        }
        return ends;
    }

    // group / 2 picks the chunk. For odd groups, 8 is added to the shuffle's indices so they reach
    // the chunk's upper 8 bytes.
    static void StoreNumbers(const Classes& block, std::uint64_t at, std::int16_t* values) {
        for (int group = 0; group < 8; ++group) {
            const unsigned mask = GroupMask(at, group);
            __m128i shuffle =
                _mm_load_si128(reinterpret_cast<const __m128i*>(kGroupShuffles.of[mask]));
            if (group % 2 == 1) shuffle = _mm_add_epi8(shuffle, _mm_set1_epi8(8));
            // Each store writes 8 bytes, and `values` then advances only by the bit count of the
            // group's mask.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(values),
                             _mm_shuffle_epi8(block.pairs[group / 2], shuffle));
            values += std::popcount(mask);
        }
    }
};
// Checks at compile time that the block meets the RowKernelBlock concept.
static_assert(RowKernelBlock<Sse42Block>);

}  // namespace

// constinit makes this a constant-initialised object, so its address is usable during static
// initialisation.
constinit const RowKernel kSse42RowKernel{.name = "SSE4.2",
                                          .take = TakeByBlocks<Sse42Block>,
                                          .find_end = FindFieldEndByBlocks<Sse42Block>};

}  // namespace korvex
