// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_set.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace korvex {

std::array<std::int16_t, RecordLimits::kMostIndividuals> RecordSet::individuals_of(
    std::int32_t sample) const {
    std::array<std::int16_t, RecordLimits::kMostIndividuals> individuals{};
    for (std::int32_t p = 1; p <= sample_size_; ++p) {
        individuals[static_cast<std::size_t>(p - 1)] = individual(sample, p);
    }
    return individuals;
}

namespace {

static_assert(std::endian::native == std::endian::little, "rows are read as little-endian words");
static_assert(RecordLimits::kMostIndividuals % 8 == 0, "rows are whole groups of eight numbers");
static_assert(RecordSet::kRowBytes == 63 && RecordLimits::kMostIndividuals == 72,
              "a row: 63 numbers in the low bits of its 63 bytes, 9 in their top bits");

// Eight bytes of 7 bits gathered into the low 56 bits of a word, as
// SpreadSevens spreads them.
std::uint64_t GatherSevens(std::uint64_t bytes) {
    std::uint64_t word = (bytes & 0x007F007F007F007Fu) | ((bytes & 0x7F007F007F007F00u) >> 1u);
    word = (word & 0x00003FFF00003FFFu) | ((word & 0x3FFF00003FFF0000u) >> 2u);
    return (word & 0x000000000FFFFFFFu) | ((word & 0x0FFFFFFF00000000u) >> 4u);
}

// Bit k of `bits` (0..7) as the top bit of byte k: byte k of the product
// holds bit k at its own place, and adding 0x80 less that place carries into
// the top bit exactly when it is set (and never beyond the byte).
std::uint64_t SpreadTopBits(std::uint64_t bits) {
    const std::uint64_t own_places = ((bits & 0xFFu) * 0x0101010101010101u) & 0x8040201008040201u;
    return (own_places + 0x00406070787C7E7Fu) & 0x8080808080808080u;
}

}  // namespace

void RecordSet::HeldIndividuals(std::int32_t sample, std::uint8_t* held) const {
    std::uint64_t groups[kGroups];
    HeldGroups(sample, groups);
    std::memcpy(held, groups, sizeof groups);
}

bool RecordSet::HeldInRow(const std::int16_t* individuals, std::int32_t n) {
    // An OR of the bits above the seventh, so that the loop is vectorised.
    unsigned high_bits = 0;
    for (std::int32_t p = 0; p < n; ++p) high_bits |= static_cast<std::uint16_t>(individuals[p]);
    return (high_bits & ~0x7Fu) == 0;
}

void RecordSet::StoreIndividuals(std::int32_t sample, const std::int16_t* individuals) {
    const std::int32_t n = sample_size_;
    std::array<std::uint8_t, RecordLimits::kMostIndividuals> held{};
    // The numbers beyond n keep what an earlier, larger file left there.
    if (n < RecordLimits::kMostIndividuals) HeldIndividuals(sample, held.data());
    const bool in_row = HeldInRow(individuals, n);
    for (std::int32_t p = 0; p < n; ++p) {
        held[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(individuals[p] & 0x7F);
    }
    if (!in_row) {
        for (std::int32_t p = 0; p < n; ++p) {
            if (individuals[p] >= 0 && individuals[p] <= 127) continue;
            held[static_cast<std::size_t>(p)] = 0;
            // Entries of an earlier, larger file may stand behind.
            const OddIndividual odd{sample, p + 1, individuals[p]};
            odd_individuals_.insert(std::upper_bound(odd_individuals_.begin(),
                                                     odd_individuals_.end(), odd, EarlierPlace),
                                    odd);
        }
    }
    PackHeld(held.data(), individuals_.row(Row(sample)));
}

void RecordSet::PackHeld(const std::uint8_t* held, std::uint8_t* row) {
    std::uint64_t words[kGroups];
    std::memcpy(words, held, sizeof words);
    // The top bits of the 63 bytes: number 64, then numbers 65..72.
    const std::uint64_t tops = (words[7] >> 56u) | (GatherSevens(words[8]) << 7u);
    for (int w = 0; w < 7; ++w) {
        const std::uint64_t bytes =
            words[w] | SpreadTopBits(tops >> (8u * static_cast<unsigned>(w)));
        std::memcpy(row + 8 * w, &bytes, 8);
    }
    const std::uint64_t last = words[7] | SpreadTopBits(tops >> 56u);
    std::memcpy(row + 56, &last, 7);
}

void RecordSet::PackRow(const std::int16_t* individuals, std::int32_t n, std::uint8_t* row) {
    std::array<std::uint8_t, RecordLimits::kMostIndividuals> held{};
    for (std::int32_t p = 0; p < n; ++p) {
        held[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(individuals[p] & 0x7F);
    }
    PackHeld(held.data(), row);
}

bool RecordSet::EarlierPlace(const OddIndividual& a, const OddIndividual& b) {
    return a.sample != b.sample ? a.sample < b.sample : a.position < b.position;
}

std::int16_t RecordSet::Unpacked(std::int32_t sample, std::int32_t position) const {
    const auto at = std::lower_bound(odd_individuals_.begin(), odd_individuals_.end(),
                                     OddIndividual{sample, position, 0}, EarlierPlace);
    const bool found =
        at != odd_individuals_.end() && at->sample == sample && at->position == position;
    return found ? at->value : 0;
}

void RecordSet::Resize(std::int32_t sample_count, std::int32_t sample_size) {
    sample_count_ = sample_count;
    sample_size_ = sample_size;
    // Sample 1 always has a row, even for a file without samples: the R0 box
    // offers its R0 as the default.
    const auto rows = static_cast<std::size_t>(sample_count < 1 ? 1 : sample_count) + 1;
    individuals_.EnsureRows(rows);
    for (GrowingTable<double>& column : rates_) column.EnsureRows(rows);
    // The samples of the new file are stored anew; those beyond it stay.
    std::erase_if(odd_individuals_,
                  [&](const OddIndividual& odd) { return odd.sample <= sample_count; });
}

}  // namespace korvex
