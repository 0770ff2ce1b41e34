// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/zeroed_table.h"
#include "common/rate.h"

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
// are numbered from 1. Every read of a file makes a record set of its own.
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
    // The same eight at a time, in words, without a trip through memory:
    // groups[g] holds numbers 8 * g + 1 .. 8 * g + 8, one byte each, the
    // first lowest.
    static constexpr int kGroups = RecordLimits::kMostIndividuals / 8;
    void HeldGroups(std::int32_t sample, std::uint64_t (&groups)[kGroups]) const {
        const std::uint8_t* row = individuals_.row(Row(sample));
        // Bytes 0..55 in seven words, and 55..62 in the eighth, so that no
        // read passes the row's end.
        std::uint64_t words[8];
        for (int w = 0; w < 7; ++w) std::memcpy(&words[w], row + 8 * w, 8);
        std::memcpy(&words[7], row + 55, 8);
        std::uint64_t tops = 0;  // the top bit of byte i as bit i
        for (int w = 0; w < 7; ++w) {
            groups[w] = words[w] & kLowSevens;
            tops |= GatherTopBits(words[w]) << (8u * static_cast<unsigned>(w));
        }
        tops |= (GatherTopBits(words[7]) >> 1u) << 56u;
        groups[7] = ((words[7] >> 8u) & kLowSevens) | ((tops & 0x7Fu) << 56u);
        groups[8] = SpreadSevens(tops >> 7u);
    }
    // Whether every number of the row is 0..127, so that storing it changes
    // nothing but the sample's own row: threads may store such rows of
    // different samples at once.
    static bool HeldInRow(const std::int16_t* individuals, std::int32_t n);
    // The rate of a sample's life table, each rate a column of its own.
    double rate(Rate rate, std::int32_t sample) const {
        return *rates_[IndexOf(rate)].row(Row(sample));
    }
    double& rate(Rate rate, std::int32_t sample) { return *rates_[IndexOf(rate)].row(Row(sample)); }
    double r0(std::int32_t sample) const { return rate(Rate::kR0, sample); }
    double lambda(std::int32_t sample) const { return rate(Rate::kLambda, sample); }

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
    // one double each. Samples 1..B lie one after another.
    struct Rows {
        std::uint8_t* individuals = nullptr;
        double* r0s = nullptr;
        double* lambdas = nullptr;
    };
    Rows rows_from(std::int32_t sample) {
        return {individuals_.row(Row(sample)), rates_[IndexOf(Rate::kR0)].row(Row(sample)),
                rates_[IndexOf(Rate::kLambda)].row(Row(sample))};
    }

    void set_path(std::string path) { path_ = std::move(path); }
    void set_condition(std::string condition) { condition_ = std::move(condition); }
    // Takes the counts of a file and makes room for its samples, every
    // number and rate 0 until stored.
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
    // MB. Numbers 1..63 of the row are the low 7 bits of its bytes, one each;
    // numbers 64..72 are the top bits of the bytes, seven each (number 64 +
    // k in those of bytes 7k..7k + 6, its lowest bit first). So most numbers
    // come out of a row with a mask, and the rest from the bytes' top bits.
    static void PackHeld(const std::uint8_t* held, std::uint8_t* row);

    static constexpr std::uint64_t kLowSevens = 0x7F7F7F7F7F7F7F7Fu;
    // The top bits of a word's eight bytes, the first byte's lowest: the
    // product places bit 7 of byte k at bit 56 + k, and no two of its terms
    // meet, so nothing carries.
    static std::uint64_t GatherTopBits(std::uint64_t word) {
        return ((word & 0x8080808080808080u) * 0x0002040810204081u) >> 56u;
    }
    // Eight numbers of 7 bits (56 bits) spread into the eight bytes of a
    // word: halves of 28 bits, quarters of 14, eighths of 7.
    static std::uint64_t SpreadSevens(std::uint64_t packed) {
        std::uint64_t word =
            (packed & 0x000000000FFFFFFFu) | ((packed & 0x00FFFFFFF0000000u) << 4u);
        word = (word & 0x00003FFF00003FFFu) | ((word & 0x0FFFC0000FFFC000u) << 2u);
        return (word & 0x007F007F007F007Fu) | ((word & 0x3F803F803F803F80u) << 1u);
    }
    template <std::size_t... rate>
    static std::array<ZeroedTable<double>, kRateCount> OneColumnEach(std::index_sequence<rate...>) {
        return {((void)rate, ZeroedTable<double>{1})...};
    }
    static std::size_t Row(std::int32_t sample) { return static_cast<std::size_t>(sample); }
    static std::uint8_t HeldIndividual(const std::uint8_t* row, std::int32_t index) {
        if (index < 63) return row[index] & 0x7Fu;
        const std::uint8_t* tops = row + 7 * (index - 63);
        unsigned number = 0;
        for (unsigned bit = 0; bit < 7; ++bit) number |= (unsigned{tops[bit]} >> 7u) << bit;
        return static_cast<std::uint8_t>(number);
    }
    static bool EarlierPlace(const OddIndividual& a, const OddIndividual& b);
    std::int16_t Unpacked(std::int32_t sample, std::int32_t position) const;

    std::int32_t sample_count_ = 0;
    std::int32_t sample_size_ = 0;
    // Row s holds sample s; row 0 is never filled.
    ZeroedTable<std::uint8_t> individuals_{kRowBytes};
    // One column per rate, indexed by IndexOf(rate).
    std::array<ZeroedTable<double>, kRateCount> rates_ =
        OneColumnEach(std::make_index_sequence<kRateCount>());
    // In the order of sample and position; no file in range has any.
    std::vector<OddIndividual> odd_individuals_;
    std::string condition_;
    std::string path_;
};

}  // namespace korvex
