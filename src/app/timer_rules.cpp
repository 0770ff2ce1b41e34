#include "app/timer_rules.h"

#include <cstdlib>

namespace korvex::app {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kYellow{255, 255, 0};

}  // namespace

std::int64_t WholeSecondsBetween(Clock::time_point from, Clock::time_point to) {
    using std::chrono::floor;
    using std::chrono::seconds;
    return std::llabs((floor<seconds>(to) - floor<seconds>(from)).count());
}

bool SplashPeriodOver(Clock::time_point start_time, Clock::time_point now) {
    return WholeSecondsBetween(start_time, now) > kSplashSeconds;
}

std::optional<std::string_view> GreetingFor(std::int16_t g) {
    if (g <= 7) return kFirstGreeting;
    if (g <= 14) return "Wie geht es Ihnen?";
    if (g <= 21) return "Como estas?";
    if (g <= 28) return "Comment faites-vous?";
    if (g <= 35) return "Nin hao ma?";
    return std::nullopt;
}

std::int16_t NextGreetingTick(std::int16_t g) {
    if (g > 42) g = 0;
    return static_cast<std::int16_t>(g + 1);
}

std::int16_t NextNoticeTick(std::int16_t n) {
    ++n;
    return n > 15 ? std::int16_t{0} : n;
}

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
