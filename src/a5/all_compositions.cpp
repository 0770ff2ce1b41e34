// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/all_compositions.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "a5/composition_index.h"
#include "bootstrap/composition.h"
#include "common/joined_thread.h"

namespace korvex {
namespace {

using CountedSample = ComposedSample;

// Samples counted at a time: a block's results stay in the cache.
constexpr std::int32_t kBlockSamples = 1 << 15;
// How far ahead a lookup's place is fetched.
constexpr std::int32_t kPrefetchAhead = 16;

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

// The counting of one block at a time, shared by the threads in chunks:
// while this thread looks up the block counted last, a second thread counts
// the next, and this one takes what is left of it once its lookups are done.
class BlockCounting {
  public:
    explicit BlockCounting(const RecordSet& records) : records_(records) {}

    // Opens samples first..last for counting into `counted` (by this thread,
    // when every chunk of the block before has been counted).
    void Open(std::int32_t first, std::int32_t last, CountedSample* counted) {
        const std::lock_guard lock(mutex_);
        first_ = first;
        last_ = last;
        counted_ = counted;
        chunks_ = (last - first + kChunkSamples) / kChunkSamples;
        next_chunk_ = 0;
        done_ = 0;
        ++generation_;
        opened_.notify_all();
    }

    // Counts chunks of the open block until none is left, then waits until
    // the other thread has counted those it took.
    void CountAndWait(MultinomialCoefficients& coefficients) {
        std::uint32_t generation = 0;
        {
            const std::lock_guard lock(mutex_);
            generation = generation_;
        }
        CountChunks(generation, coefficients);
        std::unique_lock lock(mutex_);
        counted_all_.wait(lock, [&] { return done_ == chunks_; });
    }

    // The second thread: counts the chunks of each block opened, until Stop.
    void Help(MultinomialCoefficients& coefficients) {
        std::uint32_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                opened_.wait(lock, [&] { return stopped_ || generation_ != seen; });
                if (stopped_) return;
                seen = generation_;
            }
            CountChunks(seen, coefficients);
        }
    }

    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        opened_.notify_all();
    }

  private:
    static constexpr std::int32_t kChunkSamples = 1 << 11;

    void CountChunks(std::uint32_t generation, MultinomialCoefficients& coefficients) {
        for (;;) {
            std::int32_t first = 0;
            std::int32_t last = 0;
            CountedSample* counted = nullptr;
            {
                // A thread late for a block never takes a chunk of the next
                // one for it.
                const std::lock_guard lock(mutex_);
                if (generation_ != generation || next_chunk_ == chunks_) return;
                first = first_ + next_chunk_++ * kChunkSamples;
                last = std::min(last_, first + kChunkSamples - 1);
                counted = counted_ + (first - first_);
            }
            CountSamples(records_, coefficients, first, last, counted);
            const std::lock_guard lock(mutex_);
            if (++done_ == chunks_) counted_all_.notify_all();
        }
    }

    const RecordSet& records_;
    std::mutex mutex_;
    std::condition_variable opened_;
    std::condition_variable counted_all_;
    // The open block, under the mutex: its samples, where they are counted
    // into, its chunks, the next to take and how many are counted.
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
    CountedSample* counted_ = nullptr;
    std::int32_t chunks_ = 0;
    std::int32_t next_chunk_ = 0;
    std::int32_t done_ = 0;
    std::uint32_t generation_ = 0;
    bool stopped_ = false;
};

}  // namespace

double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress,
                                 const ComposedBlockSink& each_block) {
    const std::int32_t n = records.sample_size();
    const std::int32_t samples = records.sample_count();
    CompositionIndex known(records, static_cast<std::size_t>(samples));
    const auto block_size = static_cast<std::size_t>(std::min(samples, kBlockSamples));
    std::vector<CountedSample> blocks[2] = {std::vector<CountedSample>(block_size),
                                            std::vector<CountedSample>(block_size)};
    MultinomialCoefficients coefficients(n);
    MultinomialCoefficients helper_coefficients(n);

    // The second thread, where there is a second core (and a thread to be
    // had), is stopped and joined however the pass ends.
    BlockCounting counting(records);
    JoinedThread helper;
    if (std::thread::hardware_concurrency() > 1 && samples > kBlockSamples) {
        try {
            helper = JoinedThread([&] { counting.Help(helper_coefficients); });
        } catch (const std::system_error&) {
            // No thread: this one counts all.
        }
    }
    struct StopHelper {
        BlockCounting& counting;
        ~StopHelper() { counting.Stop(); }
    } stop_helper{counting};

    // Only the sum leaves this pass: a composition's coefficient counts once,
    // at its first sample, in sample order. Each block of samples is counted
    // by both threads, then looked up in order here while the next is counted.
    double sum = 0;
    if (samples >= 1) {
        counting.Open(1, std::min(samples, kBlockSamples), blocks[0].data());
        counting.CountAndWait(coefficients);
    }
    for (std::int32_t first = 1, turn = 0; first <= samples; first += kBlockSamples, turn ^= 1) {
        const std::int32_t last = std::min(samples, first + kBlockSamples - 1);
        const bool more = last < samples;
        if (more) {
            counting.Open(last + 1, std::min(samples, last + kBlockSamples),
                          blocks[turn ^ 1].data());
        }
        std::vector<CountedSample>& block = blocks[turn];
        for (std::int32_t s = first; s <= last; ++s) {
            if (s % kProgressEverySamples == 0) {
                Advance(progress, Stage::kComposing, static_cast<std::uint64_t>(s),
                        static_cast<std::uint64_t>(samples));
            }
            CountedSample& sample = block[static_cast<std::size_t>(s - first)];
            if (!sample.counted) {
                Composition counts{};
                CountComposition(records, s, counts);  // throws, naming the individual
            }
            if (s + kPrefetchAhead <= last) {
                known.Prefetch(block[static_cast<std::size_t>(s + kPrefetchAhead - first)].hash);
            }
            const CompositionIndex::Lookup lookup = known.FindOrAdd(sample.hash, s);
            sample.first_sample = lookup.first_sample;
            if (lookup.added) sum += sample.coefficient;
        }
        if (each_block) {
            each_block(first, std::span<const ComposedSample>(
                                  block.data(), static_cast<std::size_t>(last - first + 1)));
        }
        if (more) counting.CountAndWait(coefficients);
    }
    return sum;
}

double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress) {
    return SumOfDistinctCoefficients(records, progress, {});
}

}  // namespace korvex
