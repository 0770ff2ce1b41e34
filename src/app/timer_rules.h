#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/screen.h"

namespace korvex::app {

// The rules of the two timers, as pure functions of their counters and
// the clock, so that tests can walk them tick by tick.

inline constexpr int kTimer1Milliseconds = 500;
inline constexpr int kTimer2Milliseconds = 10000;
inline constexpr std::int64_t kSplashSeconds = 15;

// Whole seconds between two moments, without sign, as a clock of one-second
// resolution counts them.
std::int64_t WholeSecondsBetween(Clock::time_point from, Clock::time_point to);

// Step 1 of a Timer1 tick: the start-up picture period ends when more than
// 15 whole seconds lie between StartTime and now, in either direction.
bool SplashPeriodOver(Clock::time_point start_time, Clock::time_point now);

// Step 3: the greeting for GreetingTick g; none for 36 and above (unchanged).
std::optional<std::string_view> GreetingFor(std::int16_t g);

// Step 4: the GreetingTick after a tick that found g.
std::int16_t NextGreetingTick(std::int16_t g);

inline constexpr std::string_view kFirstGreeting = "How do you do?";

// Timer2: NoticeTick after a tick, and Label15's colours for it (none for 15:
// unchanged).
std::int16_t NextNoticeTick(std::int16_t n);

struct NoticeColours {
    Rgb back;
    Rgb fore;
    friend bool operator==(const NoticeColours&, const NoticeColours&) = default;
};
std::optional<NoticeColours> NoticeColoursFor(std::int16_t n);

}  // namespace korvex::app
