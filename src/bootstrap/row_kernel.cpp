// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/row_kernel.h"

#include <cstring>

#include "bootstrap/plain_fields.h"

#if !defined(KORVEX_SCALAR_ROWS) && defined(__wasm_simd128__)
#define KORVEX_WASM_ROWS 1
#include <wasm_simd128.h>
#endif

namespace korvex {

// Each in a source of its own, compiled for its instruction set alone.
#if defined(KORVEX_X86_ROWS)
const char* TakePlainFieldsSse42(const char* p, const char* last_start, std::int16_t* values,
                                 std::int32_t count, std::int32_t& done);
const char* FindFieldEndSse42(const char* p, bool quoted);
#endif
#if defined(KORVEX_AVX2_ROWS)
const char* TakePlainFieldsAvx2(const char* p, const char* last_start, std::int16_t* values,
                                std::int32_t count, std::int32_t& done);
const char* FindFieldEndAvx2(const char* p, bool quoted);
#endif

namespace {

const char* TakePlainFieldsScalar(const char* p, const char* last_start, std::int16_t* values,
                                  std::int32_t count, std::int32_t& done) {
    return TakeFieldByField(p, last_start, values, count, done);
}

const char* FindFieldEndScalar(const char* p, bool quoted) {
    return FindFieldEndByteByByte(p, quoted);
}

#if defined(KORVEX_WASM_ROWS)
// Four chunks of 16 bytes.
struct WasmBlock {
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

const char* TakePlainFieldsWasm(const char* p, const char* last_start, std::int16_t* values,
                                std::int32_t count, std::int32_t& done) {
    return TakeByBlocks<WasmBlock>(p, last_start, values, count, done);
}

const char* FindFieldEndWasm(const char* p, bool quoted) {
    return FindFieldEndByBlocks<WasmBlock>(p, quoted);
}
#endif

constexpr RowKernel kScalar{
    .name = "scalar", .take = TakePlainFieldsScalar, .find_end = FindFieldEndScalar};
#if defined(KORVEX_X86_ROWS)
constexpr RowKernel kSse42{
    .name = "SSE4.2", .take = TakePlainFieldsSse42, .find_end = FindFieldEndSse42};
#endif
#if defined(KORVEX_AVX2_ROWS)
constexpr RowKernel kAvx2{
    .name = "AVX2", .take = TakePlainFieldsAvx2, .find_end = FindFieldEndAvx2};
#endif
#if defined(KORVEX_WASM_ROWS)
constexpr RowKernel kWasm{
    .name = "SIMD128", .take = TakePlainFieldsWasm, .find_end = FindFieldEndWasm};
#endif

}  // namespace

std::vector<const RowKernel*> RunnableRowKernels() {
    std::vector<const RowKernel*> kernels{&kScalar};
#if defined(KORVEX_X86_ROWS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt")) {
        kernels.push_back(&kSse42);
    }
#endif
#if defined(KORVEX_AVX2_ROWS)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("popcnt")) {
        kernels.push_back(&kAvx2);
    }
#endif
#if defined(KORVEX_WASM_ROWS)
    kernels.push_back(&kWasm);
#endif
    return kernels;
}

std::string DescribeRowKernels() {
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    std::string text = FastestRowKernel().name;
#if defined(KORVEX_X86_ROWS)
    text += ", chosen at run time from";
    for (const RowKernel* kernel : kernels) {
        text += std::string(kernel == kernels.front() ? " " : ", ") + kernel->name;
    }
#elif defined(KORVEX_SCALAR_ROWS)
    text += ", chosen at build time (KORVEX_SIMD=OFF)";
#else
    text += ", chosen at build time";
#endif
    return text;
}

const RowKernel& FastestRowKernel() {
    // Listed from the narrowest to the widest.
    static const RowKernel& fastest = *RunnableRowKernels().back();
    return fastest;
}

}  // namespace korvex
