// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timer_rules.h"

namespace korvex::app {

// The comparison is strict: at exactly 15 whole seconds the period still runs, and at 16 it ends.
bool StartUpPeriodOver(Clock::time_point start_time, Clock::time_point now) {
    return WholeSecondsBetween(start_time, now) > kStartUpPeriodSeconds;
}

std::optional<std::string_view> GreetingFor(std::int16_t g) {
    if (g <= 7) return kFirstGreeting;
    if (g <= 14) return "Wie geht es Ihnen?";
    // The next two, one without its accent, one word for word: kept as users know it.
    if (g <= 21) return "Como estas?";
    if (g <= 28) return "Comment faites-vous?";
    if (g <= 35) return "Nin hao ma?";
    return std::nullopt;
}

// The counter runs 1..43: a tick that found 43 resets it to 0 and returns 1.
std::int16_t NextGreetingTick(std::int16_t g) {
    if (g > 42) g = 0;
    return static_cast<std::int16_t>(g + 1);
}

// The counter runs 0..15: a tick from 15 reaches 16 and wraps to 0.
std::int16_t NextNoticeTick(std::int16_t n) {
    ++n;
    return n > 15 ? std::int16_t{0} : n;
}

// Each colour pair holds for three ticks.
std::optional<NoticeColours> NoticeColoursFor(std::int16_t n) {
    if (n < 0) return std::nullopt;
    if (n <= 2) return NoticeColours{kCyan, kBlack};
    if (n <= 5) return NoticeColours{kYellow, kBlue};
    if (n <= 8) return NoticeColours{kBlue, kWhite};
    if (n <= 11) return NoticeColours{kYellow, kBlack};
    if (n <= 14) return NoticeColours{kRed, kWhite};
    return std::nullopt;
}

}  // namespace korvex::app
