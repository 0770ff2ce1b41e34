// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "common/errors.h"

namespace korvex {

// The long passes of an analysis, in the order a run meets them.
enum class Stage {
    kReading,     // the record file; done and total are bytes
    kSelecting,   // the life tables with the specific rate; samples
    kComposing,   // the compositions of all samples, for C; samples
    kSampleScan,  // the named samples, read forward; bytes
};

// How far a long pass is: the engine's one callback. It is reported on the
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

// The passes over the record set report their progress every so many samples.
inline constexpr std::int32_t kProgressEverySamples = 1000;

// Reports to `progress` and throws Cancelled when it asks to stop.
inline void Advance(Progress& progress, Stage stage, std::uint64_t done, std::uint64_t total) {
    if (!progress.Advance(stage, done, total)) throw Cancelled();
}

}  // namespace korvex
