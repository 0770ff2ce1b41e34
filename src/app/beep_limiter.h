// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

namespace korvex::app {

// The engine asks for a beep each time a composition turns up a second time,
// which a degenerate file can do hundreds of thousands of times in a run.
// The screen sounds at most one in any half second.
class BeepLimiter {
  public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds kInterval{500};

    // Whether a beep asked for at `now` is to sound.
    bool Allow(Time now) {
        if (last_ && now - *last_ < kInterval) return false;
        last_ = now;
        return true;
    }

  private:
    std::optional<Time> last_{};
};

}  // namespace korvex::app
