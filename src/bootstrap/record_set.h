// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bootstrap/growing_table.h"

namespace korvex {

// The largest files the program reads. Tests lower them to reach the limit
// checks with small files; the programs always use the defaults.
struct RecordLimits {
    static constexpr std::int32_t kMostIndividuals = 72;
    static constexpr std::int32_t kMostSamples = 2'000'002;

    std::int32_t most_individuals = kMostIndividuals;
    std::int32_t most_samples = kMostSamples;
};

// B and n as a file's fourth line gives them.
struct RecordCounts {
    std::int32_t samples = 0;      // B
    std::int32_t sample_size = 0;  // n
};

// The bootstrap samples of one record file: for each sample which individuals
// were drawn, and the R0 and lambda of its life table. Samples and positions
// are numbered from 1.
//
// The tables grow with the largest file read so far and never shrink: a
// smaller file leaves the entries beyond its own as they were, and the R0
// box's default (the R0 of sample 1) comes from an earlier, larger file when
// the file read holds no sample at all.
class RecordSet {
  public:
    std::int32_t sample_count() const { return sample_count_; }  // B
    std::int32_t sample_size() const { return sample_size_; }    // n, individuals drawn per sample
    const std::string& condition() const { return condition_; }  // the third line of the file
    const std::string& path() const { return path_; }

    // The individual drawn at `position` (1..n) of `sample`, as the file holds it.
    std::int16_t individual(std::int32_t sample, std::int32_t position) const {
        const std::uint8_t held = HeldIndividual(individuals_.row(Row(sample)), position - 1);
        return held != 0 ? held : Unpacked(sample, position);
    }
    // The individual numbers of `sample` one byte each, into held[0..72):
    // 1..127 as they are, 0 for a number that seven bits do not hold (see
    // individual()). Any number of a sample of n individuals (1..n) is held as
    // it is.
    void HeldIndividuals(std::int32_t sample, std::uint8_t* held) const;
    // The same eight at a time, in a word, without a trip through memory:
    // numbers 8 * group + 1 .. 8 * group + 8, one byte each, the first lowest.
    static constexpr int kGroups = RecordLimits::kMostIndividuals / 8;
    std::uint64_t HeldGroup(std::int32_t sample, int group) const {
        // Whole words are read, each group's 7 bytes the low ones; the last
        // group is read from a byte earlier, so that no read passes the row's
        // end.
        const bool last = group == kGroups - 1;
        std::uint64_t word = 0;
        std::memcpy(&word, individuals_.row(Row(sample)) + 7 * group - (last ? 1 : 0), 8);
        return SpreadSevens(last ? word >> 8u : word & 0x00FFFFFFFFFFFFFFu);
    }
    // Whether every number of the row is 0..127, so that storing it changes
    // nothing but the sample's own row: threads may store such rows of
    // different samples at once.
    static bool HeldInRow(const std::int16_t* individuals, std::int32_t n);
    double r0(std::int32_t sample) const { return *r0s_.row(Row(sample)); }
    double& r0(std::int32_t sample) { return *r0s_.row(Row(sample)); }
    double lambda(std::int32_t sample) const { return *lambdas_.row(Row(sample)); }
    double& lambda(std::int32_t sample) { return *lambdas_.row(Row(sample)); }

    // The n individual numbers of `sample` as the file holds them.
    std::array<std::int16_t, RecordLimits::kMostIndividuals> individuals_of(
        std::int32_t sample) const;

    // Stores the n individual numbers of `sample` as the file holds them.
    void StoreIndividuals(std::int32_t sample, const std::int16_t* individuals);

    // The bytes of a sample's row of individual numbers.
    static constexpr std::size_t kRowBytes = (RecordLimits::kMostIndividuals * 7 + 7) / 8;
    // The row of a sample whose n numbers are all 0..127 (HeldInRow), as the
    // record set holds it, into row[0..kRowBytes), with 0 beyond n: for a
    // reader elsewhere that hands its rows over (file_parts.h).
    static void PackRow(const std::int16_t* individuals, std::int32_t n, std::uint8_t* row);

    // The rows of the tables from `sample` on, for samples read elsewhere (by
    // another worker of the page, file_parts.h) to be copied in as they are
    // held: rows of individual numbers of kRowBytes (PackRow), and the rates
    // one double each. Samples 1..B lie one after another. A row copied in
    // holds 0 beyond n, not what an earlier, larger file left there.
    struct Rows {
        std::uint8_t* individuals = nullptr;
        double* r0s = nullptr;
        double* lambdas = nullptr;
    };
    Rows rows_from(std::int32_t sample) {
        return {individuals_.row(Row(sample)), r0s_.row(Row(sample)), lambdas_.row(Row(sample))};
    }

    void set_path(std::string path) { path_ = std::move(path); }
    void set_condition(std::string condition) { condition_ = std::move(condition); }
    // Takes the counts of a new file and makes room for its samples.
    void Resize(std::int32_t sample_count, std::int32_t sample_size);

  private:
    // An individual number that seven bits do not hold: negative, or above 127.
    struct OddIndividual {
        std::int32_t sample = 0;
        std::int32_t position = 0;
        std::int16_t value = 0;
    };

    // Each individual number takes 7 bits of its sample's row (kRowBytes), so
    // that the largest files' 144 million numbers take 126 MB rather than 144
    // MB: number i of the row in bits 7i..7i+6, counted from the first byte's
    // lowest bit. PackHeld writes held[0..72) into a row, the byte before the
    // last group as it stands.
    static void PackHeld(const std::uint8_t* held, std::uint8_t* row);

    // Eight numbers of 7 bits (56 bits) spread into the eight bytes of a
    // word: halves of 28 bits, quarters of 14, eighths of 7.
    static std::uint64_t SpreadSevens(std::uint64_t packed) {
        std::uint64_t word =
            (packed & 0x000000000FFFFFFFu) | ((packed & 0x00FFFFFFF0000000u) << 4u);
        word = (word & 0x00003FFF00003FFFu) | ((word & 0x0FFFC0000FFFC000u) << 2u);
        return (word & 0x007F007F007F007Fu) | ((word & 0x3F803F803F803F80u) << 1u);
    }
    static std::size_t Row(std::int32_t sample) { return static_cast<std::size_t>(sample); }
    static std::uint8_t HeldIndividual(const std::uint8_t* row, std::int32_t index) {
        const auto bit = static_cast<std::size_t>(index) * 7;
        const std::size_t byte = bit / 8;
        unsigned bits = row[byte];
        if (bit % 8 > 1) bits |= unsigned{row[byte + 1]} << 8u;
        return static_cast<std::uint8_t>((bits >> (bit % 8)) & 0x7Fu);
    }
    static bool EarlierPlace(const OddIndividual& a, const OddIndividual& b);
    std::int16_t Unpacked(std::int32_t sample, std::int32_t position) const;

    std::int32_t sample_count_ = 0;
    std::int32_t sample_size_ = 0;
    // Row s holds sample s; row 0 is never filled.
    GrowingTable<std::uint8_t> individuals_{kRowBytes};
    GrowingTable<double> r0s_{1};
    GrowingTable<double> lambdas_{1};
    // In the order of sample and position; no file in range has any.
    std::vector<OddIndividual> odd_individuals_;
    std::string condition_;
    std::string path_;
};

}  // namespace korvex
