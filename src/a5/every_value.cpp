// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/every_value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cmath>
#include <span>
#include <utility>

#include "a5/all_compositions.h"
#include "a5/composition_index.h"
#include "common/multinomial.h"

namespace korvex {
namespace {

// How far ahead of its lookup a value's place is fetched.
constexpr std::size_t kPrefetchAhead = 16;

// The bits as a signed integer in the IEEE total order of the values.
std::int64_t TotalOrderKey(double value) {
    const auto bits = static_cast<std::int64_t>(ValueBits(value));
    return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// Sorts the rows by value, ascending in the IEEE total order: a radix sort
// by 11 bits of the order's key at a time, from the lowest, each pass stable
// and skipped where all rows share those bits (a rate's values share their
// sign and most of their exponent): for the two million lambdas of the
// largest files, a few passes over the rows instead of a sort by comparisons.
void SortByValue(std::vector<ValueRow>& rows) {
    constexpr int kDigitBits = 11;
    constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    const auto key = [](const ValueRow& row) {
        return static_cast<std::uint64_t>(TotalOrderKey(row.value)) ^ (std::uint64_t{1} << 63);
    };
    const auto digit = [&](const ValueRow& row, int d) {
        return static_cast<std::size_t>((key(row) >> (d * kDigitBits)) & (kBuckets - 1));
    };
    std::vector<std::array<std::size_t, kBuckets>> counts(kDigits);
    for (const ValueRow& row : rows) {
        for (int d = 0; d < kDigits; ++d) ++counts[static_cast<std::size_t>(d)][digit(row, d)];
    }
    std::vector<ValueRow> other;
    for (int d = 0; d < kDigits; ++d) {
        std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(d)];
        if (std::find(count.begin(), count.end(), rows.size()) != count.end()) continue;
        std::size_t place = 0;
        for (std::size_t& bucket : count) place += std::exchange(bucket, place);
        other.resize(rows.size());
        for (const ValueRow& row : rows) other[count[digit(row, d)]++] = row;
        rows.swap(other);
    }
}

// The different values met so far, numbered in the order they were met; the
// numbers index the rows. An open-addressed table of 4-byte entries probed
// in line, at most half full: the row number in the low bits and a few bits
// of the value's hash above them, confirmed against the row's value.
class ValueNumbering {
  public:
    static constexpr int kNumberBits = 21;
    static_assert(RecordLimits::kMostSamples < (1 << kNumberBits));

    ValueNumbering() : entries_(kFirstSlots, 0), slot_shift_(64 - std::countr_zero(kFirstSlots)) {}

    // The row of `value`, added to `rows` when it is new.
    std::int32_t FindOrAdd(double value, std::vector<ValueRow>& rows) {
        const std::uint64_t hash = HashOf(ValueBits(value));
        const std::uint32_t tag = TagOf(hash);
        const std::size_t last = entries_.size() - 1;
        for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & last) {
            const std::uint32_t entry = entries_[slot];
            if (entry == 0) {
                const auto number = static_cast<std::int32_t>(rows.size());
                rows.push_back({.value = value + 0.0});
                entries_[slot] = tag | static_cast<std::uint32_t>(number + 1);
                if (rows.size() * 2 > entries_.size()) Grow(rows);
                return number;
            }
            const auto number = static_cast<std::int32_t>(entry & kNumberMask) - 1;
            if ((entry & ~kNumberMask) == tag &&
                ValueBits(rows[static_cast<std::size_t>(number)].value) == ValueBits(value)) {
                return number;
            }
        }
    }
    void Prefetch(double value) const { FetchAhead(&entries_[SlotOf(HashOf(ValueBits(value)))]); }

  private:
    static constexpr std::size_t kFirstSlots = 1024;
    static constexpr std::uint32_t kNumberMask = (std::uint32_t{1} << kNumberBits) - 1;

    static std::uint64_t HashOf(std::uint64_t bits) {
        bits ^= bits >> 33;
        bits *= 0xFF51AFD7ED558CCDu;
        bits ^= bits >> 33;
        bits *= 0xC4CEB9FE1A85EC53u;
        return bits ^ (bits >> 33);
    }
    static std::uint32_t TagOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash) & ~kNumberMask;
    }
    std::size_t SlotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> slot_shift_);
    }
    void Grow(const std::vector<ValueRow>& rows) {
        entries_.assign(entries_.size() * 2, 0);
        slot_shift_ = 64 - std::countr_zero(entries_.size());
        const std::size_t last = entries_.size() - 1;
        for (std::size_t number = 0; number < rows.size(); ++number) {
            const std::uint64_t hash = HashOf(ValueBits(rows[number].value));
            std::size_t slot = SlotOf(hash);
            while (entries_[slot] != 0) slot = (slot + 1) & last;
            entries_[slot] = TagOf(hash) | static_cast<std::uint32_t>(number + 1);
        }
    }

    std::vector<std::uint32_t> entries_;
    int slot_shift_ = 0;  // 64 less the bits of a slot number
};

// The rows of one rate, filled sample by sample in sample order, so that each
// row's D adds its compositions' coefficients in the order that the analysis
// of its value alone adds them.
class ValueTally {
  public:
    ValueTally(const RecordSet& records, Rate rate)
        : records_(records),
          rate_(rate),
          value_of_composition_(static_cast<std::size_t>(records.sample_count()) + 1, 0) {}

    void Take(std::int32_t first, std::span<const ComposedSample> samples) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto s = first + static_cast<std::int32_t>(i);
            if (i + kPrefetchAhead < samples.size()) {
                numbering_.Prefetch(
                    RateOf(records_, rate_, s + static_cast<std::int32_t>(kPrefetchAhead)));
            }
            const std::int32_t number = numbering_.FindOrAdd(RateOf(records_, rate_, s), rows_);
            ValueRow& row = rows_[static_cast<std::size_t>(number)];
            ++row.observed_count;
            const ComposedSample& sample = samples[i];
            const std::int32_t composition = sample.first_sample;
            std::uint32_t& known = value_of_composition_[static_cast<std::size_t>(composition)];
            if (composition == s) {
                // The composition's first sample: new to the row as well.
                known = static_cast<std::uint32_t>(number);
                AddComposition(row, sample);
                continue;
            }
            if ((known & ~kSeveralValues) == static_cast<std::uint32_t>(number)) continue;
            if ((known & kSeveralValues) == 0) {
                known |= kSeveralValues;
                ++several_values_;
            }
            const std::uint64_t pair = (std::uint64_t{static_cast<std::uint32_t>(number)} << 32) |
                                       static_cast<std::uint32_t>(composition);
            if (other_pairs_.insert(pair).second) AddComposition(row, sample);
        }
        if (first == 1) MakeRoomAfter(samples.size());
    }

    EveryValueTable Finish(double bootstrap_sum) && {
        EveryValueTable table;
        table.rate = rate_;
        table.bootstrap_samples = records_.sample_count();
        table.sample_size = records_.sample_size();
        table.all_compositions_sum = OrderedSampleCount(records_.sample_size());
        table.bootstrap_sum = bootstrap_sum;
        table.compositions_with_several_values = several_values_;
        // What only the pass needed goes before the sort.
        numbering_ = ValueNumbering();
        std::vector<std::uint32_t>().swap(value_of_composition_);
        other_pairs_ = {};
        SortByValue(rows_);
        table.rows = std::move(rows_);
        SumRows(table);
        return table;
    }

  private:
    // The compositions of a row are known by the number of their row; this bit
    // marks a composition that has been met with another value too.
    static constexpr std::uint32_t kSeveralValues = std::uint32_t{1} << 31;

    // A rate whose first samples are mostly of different values (lambda)
    // will have about a value per sample: room for all is made at once, so
    // that growing never holds the rows twice.
    void MakeRoomAfter(std::size_t samples) {
        if (rows_.size() * 2 > samples) {
            rows_.reserve(static_cast<std::size_t>(records_.sample_count()));
        }
    }

    static void AddComposition(ValueRow& row, const ComposedSample& sample) {
        ++row.different_life_tables;
        row.specific_sum += sample.coefficient;
    }

    // The sums of D and H compensated (Neumaier): the rows' values added
    // with one rounding at the end, whatever their number and spread.
    static void SumRows(EveryValueTable& table) {
        struct CompensatedSum {
            double sum = 0;
            double lost = 0;
            void Add(double x) {
                const double t = sum + x;
                lost += std::abs(sum) >= std::abs(x) ? (sum - t) + x : (x - t) + sum;
                sum = t;
            }
            double Total() const { return sum + lost; }
        } specific, expected;
        for (const ValueRow& row : table.rows) {
            table.observed_sum += row.observed_count;
            specific.Add(row.specific_sum);
            expected.Add(table.FiguresOf(row).expected_count);
        }
        table.specific_sum = specific.Total();
        table.expected_sum = expected.Total();
    }

    const RecordSet& records_;
    Rate rate_;
    ValueNumbering numbering_;
    std::vector<ValueRow> rows_;  // in the order the values were met
    // By the first sample of each composition: the number of the row of its
    // first value, and kSeveralValues.
    std::vector<std::uint32_t> value_of_composition_;
    // The pairs of row and composition that are not a composition's first
    // value: none in a file where each composition has one value.
    boost::unordered_flat_set<std::uint64_t> other_pairs_;
    std::int32_t several_values_ = 0;
};

}  // namespace

SummaryFigures EveryValueTable::FiguresOf(const ValueRow& row) const {
    return ComputeSummaryFigures(bootstrap_samples, sample_size, all_compositions_sum,
                                 row.observed_count, row.different_life_tables, bootstrap_sum,
                                 row.specific_sum);
}

double EveryValueTable::ValueAtRank(Rank rank) const {
    const std::int64_t position = RankPosition(bootstrap_samples, rank);
    std::int64_t last_position = 0;
    for (const ValueRow& row : rows) {
        last_position += row.observed_count;
        if (last_position >= position) return row.value;
    }
    return rows.back().value;
}

std::vector<EveryValueTable> AnalyseEveryValue(const RecordSet& records,
                                               const std::vector<Rate>& rates, SharedSums& sums,
                                               Progress& progress) {
    if (rates.empty()) return {};
    std::vector<ValueTally> tallies;
    tallies.reserve(rates.size());
    for (const Rate rate : rates) tallies.emplace_back(records, rate);
    const double bootstrap_sum = SumOfDistinctCoefficients(
        records, progress, [&](std::int32_t first, std::span<const ComposedSample> samples) {
            for (ValueTally& tally : tallies) tally.Take(first, samples);
        });
    if (!sums.bootstrap_sum) sums.bootstrap_sum = bootstrap_sum;

    std::vector<EveryValueTable> tables;
    for (ValueTally& tally : tallies) tables.push_back(std::move(tally).Finish(bootstrap_sum));
    if (!sums.different_values) {
        DifferentValues different;
        std::array<bool, kRateCount> counted{};
        for (const EveryValueTable& table : tables) {
            different.counts[IndexOf(table.rate)] = static_cast<std::int32_t>(table.rows.size());
            counted[IndexOf(table.rate)] = true;
        }
        if (std::find(counted.begin(), counted.end(), false) == counted.end()) {
            sums.different_values = different;
        }
    }
    return tables;
}

}  // namespace korvex
