// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

#include "korvex/progress.h"

namespace korvex::r {

// The engine's progress as R users expect it: Ctrl-C (Esc in the R GUIs)
// stops the pass within a second and the session goes on, and a bar on
// standard error when the session is interactive.
class RProgress final : public Progress {
  public:
    explicit RProgress(bool show_bar) : show_bar_(show_bar) {}
    RProgress(const RProgress&) = delete;
    RProgress& operator=(const RProgress&) = delete;
    ~RProgress() override { EndBar(); }

    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override;
    // Whether the user interrupted, so that the caller tells R once the
    // engine's objects are gone.
    bool interrupted() const { return interrupted_; }
    // Clears the bar's line.
    void EndBar();

  private:
    using Clock = std::chrono::steady_clock;
    void DrawBar(Stage stage, std::uint64_t done, std::uint64_t total);

    bool show_bar_ = false;
    bool bar_shown_ = false;
    bool interrupted_ = false;
    Clock::time_point last_drawn_ = Clock::now();
};

}  // namespace korvex::r
