// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace korvex {

// "Total time = " and the run time of E whole seconds in seconds, minutes or
// hours (at most two decimals, halves to the even neighbour). The report
// switches to minutes at 120 s and to hours at 3600 s; the screen at 100 s
// and above 3600 s.
std::string ReportTimeText(std::int64_t seconds);
std::string DisplayTimeText(std::int64_t seconds);

// Whole seconds between two moments, without sign, as a clock of one-second
// resolution counts them: from 10:00:00.9 to 10:00:01.1 is one second.
std::int64_t WholeSecondsBetween(std::chrono::system_clock::time_point from,
                                 std::chrono::system_clock::time_point to);

}  // namespace korvex
