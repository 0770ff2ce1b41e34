// SPDX-License-Identifier: GPL-3.0-or-later
// The row kernels' shared part: what a plainly written individual number is,
// and the walk over a block's commas that every vector kernel makes. Included
// by the kernels' sources only. Everything here has internal linkage: a
// source compiled for a wider instruction set must never lend its copy of a
// function to code that runs on any processor.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

#include "bootstrap/row_kernel.h"

namespace korvex {
namespace {

// The value of a digit; above 9 for any other byte (the subtraction wraps).
[[gnu::always_inline]] inline unsigned DigitValue(char c) {
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

// "d," or "dd,", nearly every individual number. Which of the two is decided
// without a branch. Returns where the next field begins, or nullptr for any
// other shape.
[[gnu::always_inline]] inline const char* TakeOneOrTwoDigits(const char* p, unsigned& value) {
    const unsigned first = DigitValue(p[0]);
    const unsigned second = DigitValue(p[1]);
    const bool one_digit = p[1] == ',';
    if (first > 9 || !(one_digit || (second <= 9 && p[2] == ','))) return nullptr;
    value = one_digit ? first : first * 10 + second;
    return p + (one_digit ? 2 : 3);
}

// Longer digits and a ",", leading zeros included, for a value that fits a
// 16-bit integer; `p` has a window of buffered bytes. Returns where the next
// field begins, or nullptr, leaving any other shape, a larger value and a
// longer field to the general path.
[[gnu::always_inline]] inline const char* TakeLongerInt16(const char* p, unsigned& value) {
    constexpr unsigned kInt16High = std::numeric_limits<std::int16_t>::max();
    unsigned v = DigitValue(*p);
    if (v > 9) return nullptr;
    const char* const stop = p + kRowKernelWindow - 1;  // never past the buffered bytes
    unsigned digit = 0;
    // Stopping once past the limit keeps v far from overflowing.
    while (++p < stop && (digit = DigitValue(*p)) <= 9 && v <= kInt16High) v = v * 10 + digit;
    if (p == stop || *p != ',' || v > kInt16High) return nullptr;
    value = v;
    return p + 1;
}

[[gnu::always_inline]] inline const char* TakeOneField(const char* p, unsigned& value) {
    const char* next = TakeOneOrTwoDigits(p, value);
    return next != nullptr ? next : TakeLongerInt16(p, value);
}

// The scalar kernel: one field at a time.
[[gnu::always_inline]] inline const char* TakeFieldByField(const char* p, const char* last_start,
                                                           std::int16_t* values, std::int32_t count,
                                                           std::int32_t& done) {
    while (done < count && p <= last_start) {
        unsigned value = 0;
        const char* const next = TakeOneField(p, value);
        if (next == nullptr) break;
        values[done++] = static_cast<std::int16_t>(value);
        p = next;
    }
    return p;
}

[[gnu::always_inline]] inline bool EndsAField(char c, bool quoted) {
    return quoted ? c == '"' : (c == ',' || c == '\r' || c == '\n');
}

// The scalar search for a field's end.
[[gnu::always_inline]] inline const char* FindFieldEndByteByByte(const char* p, bool quoted) {
    for (const char* const end = p + kFieldEndWindow; p < end; ++p) {
        if (EndsAField(*p, quoted)) return p;
    }
    return nullptr;
}

// What a vector kernel's block of 64 bytes does, for the walk below; each
// kernel's source checks that its block satisfies it.
//   Classify(p): the block's digits and commas (bit i for byte i of p) and,
//     in `Classes`, for every byte i the number that the digits at i - 1 and
//     i make (10 times the one before plus this one; a byte that is not a
//     digit counts 0): a field of one or two digits that ends at comma c is
//     worth that number at byte c - 1.
//   FieldEnds(p, quoted): bit i set when byte i ends a field (EndsAField).
//   StoreNumbers(classes, at, values): the numbers at the bytes of the mask
//     `at` as 16-bit integers, in order; it may write up to kBytes / 2
//     integers in all, within the kernel's slack.
template <class Block>
concept RowKernelBlock =
    Block::kBytes == 64 &&
    Block::kBytes <= kRowKernelWindow&& Block::kBytes ==
        kFieldEndWindow&& Block::kBytes / 2 <=
            kRowKernelSlack&& std::same_as<decltype(Block::Classes::digits), std::uint64_t>&&
                std::same_as<decltype(Block::Classes::commas), std::uint64_t>&& requires(
                    const char* p, bool quoted, const typename Block::Classes& classes,
                    std::uint64_t at, std::int16_t* values) {
    { Block::Classify(p) } -> std::same_as<typename Block::Classes>;
    { Block::FieldEnds(p, quoted) } -> std::same_as<std::uint64_t>;
    { Block::StoreNumbers(classes, at, values) } -> std::same_as<void>;
};

// The search for a field's end a block at a time.
template <RowKernelBlock Block>
[[gnu::always_inline]] inline const char* FindFieldEndByBlocks(const char* p, bool quoted) {
    const std::uint64_t ends = Block::FieldEnds(p, quoted);
    return ends != 0 ? p + std::countr_zero(ends) : nullptr;
}

// Of a block that begins where a field begins (bit i for byte i), the bytes
// that stop its run of fields of one or two digits: a byte that is neither a
// digit nor a comma, a third digit in a row, an empty field.
[[gnu::always_inline]] inline std::uint64_t PlainFieldStops(std::uint64_t digits,
                                                            std::uint64_t commas) {
    const std::uint64_t others = ~(digits | commas);
    const std::uint64_t third_digits = digits & (digits << 1) & (digits << 2);
    const std::uint64_t empty_fields = commas & ((commas << 1) | 1u);
    return others | third_digits | empty_fields;
}

// The commas that end a field of one or two digits with only such fields
// before it: those below the lowest stop.
[[gnu::always_inline]] inline std::uint64_t PlainFieldEnds(std::uint64_t digits,
                                                           std::uint64_t commas) {
    const std::uint64_t stops = PlainFieldStops(digits, commas);
    // The bits below the lowest stop; all of them when there is none.
    return commas & ((stops & (0u - stops)) - 1u);
}

// Where each individual number of a group of 8 bytes goes: for each mask of
// the bytes that end a number (at most 4, each number and its comma taking
// two bytes or more), the byte shuffle that makes the first 4 of them 16-bit
// integers, in order. 0x80 in a shuffle gives a zero byte, and stays above
// 15 when 8 is added to every index for the upper group of 16 bytes.
struct GroupShuffles {
    alignas(16) std::uint8_t of[256][16] = {};
};

constexpr GroupShuffles MakeGroupShuffles() {
    GroupShuffles shuffles;
    for (unsigned mask = 0; mask < 256; ++mask) {
        std::uint8_t* shuffle = shuffles.of[mask];
        for (int i = 0; i < 16; ++i) shuffle[i] = 0x80;
        int number = 0;
        for (std::uint8_t byte = 0; byte < 8 && number < 4; ++byte) {
            if ((mask >> byte) & 1u) shuffle[2 * number++] = byte;
        }
    }
    return shuffles;
}

inline constexpr GroupShuffles kGroupShuffles = MakeGroupShuffles();

// The mask of group `group` (0 to 7) of a block's 64 bits.
[[gnu::always_inline]] inline unsigned GroupMask(std::uint64_t bits, int group) {
    return static_cast<unsigned>(bits >> (8 * group)) & 0xFFu;
}

// The lowest `keep` of the bits of `bits`.
[[gnu::always_inline]] inline std::uint64_t LowestBits(std::uint64_t bits, int keep) {
    while (std::popcount(bits) > keep) bits &= ~(std::uint64_t{1} << (63 - std::countl_zero(bits)));
    return bits;
}

// The walk of a vector kernel over blocks of 64 bytes, each beginning where a
// field begins: the numbers of a block's plain fields are stored at once; a
// block whose first field is not one or two digits goes one field on with
// the scalar kernel's rule.
template <RowKernelBlock Block>
[[gnu::always_inline]] inline const char* TakeByBlocks(const char* p, const char* last_start,
                                                       std::int16_t* values, std::int32_t count,
                                                       std::int32_t& done_so_far) {
    // In a register: `values` may alias it for all the compiler knows.
    std::int32_t done = done_so_far;
    while (done < count && p <= last_start) {
        const auto block = Block::Classify(p);
        // Stores the numbers whose commas are `ends`, and goes past the last.
        const auto take = [&](std::uint64_t ends) {
            Block::StoreNumbers(block, ends >> 1, values + done);
            done += std::popcount(ends);
            p += 64 - std::countl_zero(ends);
        };
        // Nearly every block within a row is plain to its last comma: then
        // where the next begins comes from the commas alone, and the next
        // block's load need not wait for the stops (the branch is foreseen).
        if (PlainFieldStops(block.digits, block.commas) == 0 && block.commas != 0 &&
            std::popcount(block.commas) <= count - done) {
            take(block.commas);
            continue;
        }
        std::uint64_t ends = PlainFieldEnds(block.digits, block.commas);
        if (ends == 0) {
            unsigned value = 0;
            const char* const next = TakeOneField(p, value);
            if (next == nullptr) break;
            values[done++] = static_cast<std::int16_t>(value);
            p = next;
            continue;
        }
        // The row may end within the block.
        if (std::popcount(ends) > count - done) ends = LowestBits(ends, count - done);
        take(ends);
    }
    done_so_far = done;
    return p;
}

}  // namespace
}  // namespace korvex
