// SPDX-License-Identifier: GPL-3.0-or-later
#include "r_progress.h"

#include <R.h>
#include <Rinternals.h>

#include <string>

namespace korvex::r {
namespace {

// How often the bar is redrawn, at most.
constexpr auto kDrawEvery = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;

// R_CheckUserInterrupt leaves by a long jump when the user interrupted; run
// inside R_ToplevelExec, the jump ends there and nothing of ours is skipped.
void CheckInterrupt(void*) {
    R_CheckUserInterrupt();
}

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::kReading:
            return "Reading";
        case Stage::kSelecting:
            return "Selecting";
        case Stage::kComposing:
            return "Composing";
        case Stage::kSampleScan:
            return "Scanning";
    }
    return "";
}

}  // namespace

bool RProgress::Advance(Stage stage, std::uint64_t done, std::uint64_t total) {
    // Every call looks: the engine calls now and then (every thousand samples
    // of a pass), and a part read on another thread may be followed by one
    // call alone.
    if (R_ToplevelExec(CheckInterrupt, nullptr) == FALSE) {
        interrupted_ = true;
        return false;
    }
    const Clock::time_point now = Clock::now();
    if (show_bar_ && now - last_drawn_ >= kDrawEvery) {
        last_drawn_ = now;
        DrawBar(stage, done, total);
    }
    return true;
}

void RProgress::DrawBar(Stage stage, std::uint64_t done, std::uint64_t total) {
    const double part = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    const int filled = static_cast<int>(part * kBarWidth);
    std::string line = "\r" + std::string(StageName(stage));
    line.resize(12, ' ');
    line += "|" + std::string(static_cast<std::size_t>(filled), '=') +
            std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "| ";
    line += std::to_string(static_cast<int>(part * 100)) + "%";
    REprintf("%s", line.c_str());
    bar_shown_ = true;
}

void RProgress::EndBar() {
    if (!bar_shown_) return;
    REprintf("\r%s\r", std::string(12 + kBarWidth + 8, ' ').c_str());
    bar_shown_ = false;
}

}  // namespace korvex::r
