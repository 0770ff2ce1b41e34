// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"

namespace korvex {

// The long passes of the engine, in the order a run meets them.
enum class Stage {
    kReading,     // the record file; done and total are bytes
    kSelecting,   // the life tables with the specific rate; samples
    kComposing,   // the compositions of all samples, for C; samples
    kSampleScan,  // the named samples, read forward; bytes
    kCounting,    // the different values of every rate, for a file's summary; 0 or 1 of 1
};

// What a shell calls a stage. `name` is a key that never changes (for a
// shell in another language, such as the page's script); `label` says what
// the pass does, for a user.
struct StageDescription {
    Stage stage = Stage::kReading;
    std::string_view name;   // "reading"
    std::string_view label;  // "Reading the file"
};

// Every stage, indexed by its value.
inline constexpr std::array<StageDescription, 5> kStages = {{
    {Stage::kReading, "reading", "Reading the file"},
    {Stage::kSelecting, "selecting", "Selecting the life tables with the specific value"},
    {Stage::kComposing, "composing", "Composing every sample"},
    {Stage::kSampleScan, "sample-scan", "Reading forward to the samples"},
    {Stage::kCounting, "counting", "Counting the different R0s and lambdas"},
}};

constexpr const StageDescription& DescriptionOf(Stage stage) {
    return kStages[static_cast<std::size_t>(stage)];
}

static_assert([] {
    for (std::size_t k = 0; k < kStages.size(); ++k) {
        if (static_cast<std::size_t>(kStages[k].stage) != k) return false;
    }
    return true;
}());

// How far a long pass is: the engine's one callback. It is told on the
// calling thread only, every few thousand samples (kProgressEverySamples in
// the passes over the record set), so a shell may paint from it. Returning
// false asks the engine to stop: the request then ends with Cancelled.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) = 0;
};

// For callers that show nothing and never stop.
class NoProgress final : public Progress {
  public:
    bool Advance(Stage, std::uint64_t, std::uint64_t) override { return true; }
};

// The passes over the record set tell their progress every so many samples.
inline constexpr std::int32_t kProgressEverySamples = 1000;

// Tells `progress` and throws Cancelled when it asks to stop.
inline void Advance(Progress& progress, Stage stage, std::uint64_t done, std::uint64_t total) {
    if (!progress.Advance(stage, done, total)) throw Cancelled();
}

}  // namespace korvex
