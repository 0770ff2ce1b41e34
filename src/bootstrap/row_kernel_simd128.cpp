// SPDX-License-Identifier: GPL-3.0-or-later
// The SIMD128 row kernel, for the page: WebAssembly's 128-bit vectors. The
// page is built for browsers that have them, so this kernel is chosen when
// the page is built, not at run time.
#include <wasm_simd128.h>

#include <cstring>

#include "bootstrap/plain_fields.h"
#include "bootstrap/row_kernels.h"

namespace korvex {

namespace {

// Four chunks of 16 bytes.
struct Simd128Block {
    static constexpr int kBytes = 64;
    struct Classes {
        std::uint64_t digits = 0;
        std::uint64_t commas = 0;
        v128_t pairs[4];
    };

    static Classes Classify(const char* p) {
        Classes block;
        v128_t ones_before = wasm_i8x16_splat(0);  // of the chunk before
        for (int chunk = 0; chunk < 4; ++chunk) {
            const v128_t bytes = wasm_v128_load(p + 16 * chunk);
            const v128_t values = wasm_i8x16_sub(bytes, wasm_i8x16_splat('0'));
            const v128_t digits =
                wasm_i8x16_eq(wasm_u8x16_min(values, wasm_i8x16_splat(9)), values);
            const v128_t commas = wasm_i8x16_eq(bytes, wasm_i8x16_splat(','));
            const v128_t ones = wasm_v128_and(values, digits);
            // ones moved up one byte, the first from the chunk before; a
            // 16-bit multiply is a bytewise one while every product fits a byte.
            const v128_t before = wasm_i8x16_shuffle(ones_before, ones, 15, 16, 17, 18, 19, 20, 21,
                                                     22, 23, 24, 25, 26, 27, 28, 29, 30);
            const v128_t tens = wasm_i16x8_mul(before, wasm_i16x8_splat(10));
            block.pairs[chunk] = wasm_i8x16_add(ones, tens);
            block.digits |= std::uint64_t{wasm_i8x16_bitmask(digits)} << (16 * chunk);
            block.commas |= std::uint64_t{wasm_i8x16_bitmask(commas)} << (16 * chunk);
            ones_before = ones;
        }
        return block;
    }

    static std::uint64_t FieldEnds(const char* p, bool quoted) {
        std::uint64_t ends = 0;
        for (int chunk = 0; chunk < 4; ++chunk) {
            const v128_t bytes = wasm_v128_load(p + 16 * chunk);
            const v128_t found =
                quoted ? wasm_i8x16_eq(bytes, wasm_i8x16_splat('"'))
                       : wasm_v128_or(wasm_i8x16_eq(bytes, wasm_i8x16_splat(',')),
                                      wasm_v128_or(wasm_i8x16_eq(bytes, wasm_i8x16_splat('\r')),
                                                   wasm_i8x16_eq(bytes, wasm_i8x16_splat('\n'))));
            ends |= std::uint64_t{wasm_i8x16_bitmask(found)} << (16 * chunk);
        }
        return ends;
    }

    static void StoreNumbers(const Classes& block, std::uint64_t at, std::int16_t* values) {
        for (int group = 0; group < 8; ++group) {
            const unsigned mask = GroupMask(at, group);
            v128_t shuffle = wasm_v128_load(kGroupShuffles.of[mask]);
            if (group % 2 == 1) shuffle = wasm_i8x16_add(shuffle, wasm_i8x16_splat(8));
            const std::int64_t numbers =
                wasm_i64x2_extract_lane(wasm_i8x16_swizzle(block.pairs[group / 2], shuffle), 0);
            std::memcpy(values, &numbers, sizeof numbers);
            values += std::popcount(mask);
        }
    }
};
static_assert(RowKernelBlock<Simd128Block>);

}  // namespace

constinit const RowKernel kSimd128RowKernel{.name = "SIMD128",
                                            .take = TakeByBlocks<Simd128Block>,
                                            .find_end = FindFieldEndByBlocks<Simd128Block>};

}  // namespace korvex
