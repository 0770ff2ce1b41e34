// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/all_compositions.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "a5/composition_index.h"
#include "bootstrap/composition.h"
#include "common/joined_thread.h"

namespace korvex {
namespace {

// Samples counted at a time: a block's results stay in the cache.
constexpr std::int32_t kBlockSamples = 1 << 15;
// How far ahead a lookup's place is fetched.
constexpr std::int32_t kPrefetchAhead = 8;

// A sample's composition, as the lookups in order need it.
struct CountedSample {
    std::uint64_t hash = 0;
    double coefficient = 0;
    bool counted = false;  // false: an individual number outside 1..n
};

void CountSamples(const RecordSet& records, MultinomialCoefficients& coefficients,
                  std::int32_t first, std::int32_t last, CountedSample* counted) {
    const std::int32_t n = records.sample_size();
    // A sample is counted one turn before its hash and coefficient are taken,
    // into the other of two compositions: by then the bytes counted are in
    // the cache, where reading them whole does not wait for their stores.
    Composition counts[2]{};
    bool ready = first <= last && TryCountComposition(records, first, counts[0]);
    for (std::int32_t s = first; s <= last; ++s, ++counted) {
        const Composition& sample_counts = counts[(s - first) % 2];
        const bool next_ready =
            s < last && TryCountComposition(records, s + 1, counts[(s + 1 - first) % 2]);
        counted->counted = ready;
        if (ready) {
            counted->hash = CompositionIndex::Hash(sample_counts, n);
            counted->coefficient = coefficients.Of(sample_counts);
        }
        ready = next_ready;
    }
}

// Each thread's coefficients, kept from block to block.
struct Counters {
    MultinomialCoefficients first;
    MultinomialCoefficients second;
};

// Samples first..last into counted[0..], the last share by a second thread
// where there is a second core (and a thread to be had).
void CountInParallel(const RecordSet& records, Counters& counters, std::int32_t first,
                     std::int32_t last, CountedSample* counted) {
    const std::int32_t middle = first + (last - first + 1) / 2;
    JoinedThread helper;
    if (std::thread::hardware_concurrency() > 1 && middle <= last) {
        try {
            helper = JoinedThread(CountSamples, std::cref(records), std::ref(counters.second),
                                  middle, last, counted + (middle - first));
        } catch (const std::system_error&) {
            // No thread: this one counts all.
        }
    }
    CountSamples(records, counters.first, first, helper.joinable() ? middle - 1 : last, counted);
    if (helper.joinable()) helper.join();
}

}  // namespace

double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress) {
    const std::int32_t n = records.sample_size();
    Counters counters{MultinomialCoefficients(n), MultinomialCoefficients(n)};
    const std::int32_t samples = records.sample_count();
    CompositionIndex known(records, static_cast<std::size_t>(samples));
    std::vector<CountedSample> block(static_cast<std::size_t>(std::min(samples, kBlockSamples)));

    // Only the sum leaves this pass: a composition's coefficient counts once,
    // at its first sample, in sample order. Each block of samples is counted
    // by all cores, then looked up in order here.
    double sum = 0;
    for (std::int32_t first = 1; first <= samples; first += kBlockSamples) {
        const std::int32_t last = std::min(samples, first + kBlockSamples - 1);
        CountInParallel(records, counters, first, last, block.data());
        for (std::int32_t s = first; s <= last; ++s) {
            if (s % kProgressEverySamples == 0) {
                Advance(progress, Stage::kComposing, static_cast<std::uint64_t>(s),
                        static_cast<std::uint64_t>(samples));
            }
            const CountedSample& sample = block[static_cast<std::size_t>(s - first)];
            if (!sample.counted) {
                Composition counts{};
                CountComposition(records, s, counts);  // throws, naming the individual
            }
            if (s + kPrefetchAhead <= last) {
                known.Prefetch(block[static_cast<std::size_t>(s + kPrefetchAhead - first)].hash);
            }
            if (known.FindOrAdd(sample.hash, s).added) sum += sample.coefficient;
        }
    }
    return sum;
}

}  // namespace korvex
