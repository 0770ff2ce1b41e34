// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "korvex/texts.h"
#include "runs/screen.h"

namespace korvex::app {

// The rules of the main window's two timers, as pure functions of their
// counters and the clock, so that tests can walk them tick by tick.

// The clock timer shows the time, cycles the greeting and ends the start-up
// period; the notice timer flashes the notice in its colours.
inline constexpr int kClockTickMilliseconds = 500;
inline constexpr int kNoticeFlashMilliseconds = 10000;
inline constexpr std::int64_t kStartUpPeriodSeconds = 15;

// The start-up picture gives way to the quotation and the option list when
// more than 15 whole seconds lie between the start and now, in either
// direction: a clock set back ends the period too.
bool StartUpPeriodOver(Clock::time_point start_time, Clock::time_point now);

// The greeting a clock tick shows for greeting tick g; none for 36 and above,
// which leaves the last one standing.
std::optional<std::string_view> GreetingFor(std::int16_t g);

// The greeting tick after a tick that found g.
std::int16_t NextGreetingTick(std::int16_t g);

inline constexpr std::string_view kFirstGreeting = "How do you do?";

// The notice tick after a notice timer tick, and the notice's colours for it
// (none for 15: the colours stay).
std::int16_t NextNoticeTick(std::int16_t n);

struct NoticeColours {
    Rgb background{};
    Rgb text{};
    friend bool operator==(const NoticeColours&, const NoticeColours&) = default;
};
std::optional<NoticeColours> NoticeColoursFor(std::int16_t n);

}  // namespace korvex::app
