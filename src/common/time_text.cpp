// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/time_text.h"

#include <cmath>
#include <cstdlib>

#include "common/number_text.h"

namespace korvex {
namespace {

std::string InUnits(std::int64_t seconds, double unit, const char* name) {
    // Rounds to hundredths in the current rounding mode: 150 s in minutes is 150 / 60 * 100 = 250,
    // so 2.5.
    const double hundredths = std::nearbyint(static_cast<double>(seconds) / unit * 100);
    return "Total time = " + StandardNumberText(hundredths / 100) + name;
}

std::string InSeconds(std::int64_t seconds) {
    return "Total time = " + StandardNumberText(static_cast<double>(seconds)) + " sec.";
}

}  // namespace

std::string ReportTimeText(std::int64_t seconds) {
    // 119 s stays in seconds, 120 s is 2 min., and 3600 s is 1 hr.
    if (seconds < 120) return InSeconds(seconds);
    if (seconds < 3600) return InUnits(seconds, 60, " min.");
    return InUnits(seconds, 3600, " hr.");
}

std::int64_t WholeSecondsBetween(std::chrono::system_clock::time_point from,
                                 std::chrono::system_clock::time_point to) {
    using std::chrono::floor;
    using std::chrono::seconds;
    // Each moment is floored to its whole second before subtracting. llabs makes the order of the
    // two moments irrelevant.
    return std::llabs((floor<seconds>(to) - floor<seconds>(from)).count());
}

std::string DisplayTimeText(std::int64_t seconds) {
    // 100 s already reads in minutes (166.67 rounds to 167, so 1.67), while exactly 3600 s still
    // reads 60 min.
    if (seconds < 100) return InSeconds(seconds);
    if (seconds <= 3600) return InUnits(seconds, 60, " min.");
    return InUnits(seconds, 3600, " hr.");
}

}  // namespace korvex
