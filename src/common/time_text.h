#pragma once

#include <cstdint>
#include <string>

namespace korvex {

// "Total time = " and the run time of E whole seconds in seconds, minutes or
// hours (at most two decimals, halves to the even neighbour). The report
// switches to minutes at 120 s and to hours at 3600 s; the screen at 100 s
// and above 3600 s.
std::string ReportTimeText(std::int64_t seconds);
std::string DisplayTimeText(std::int64_t seconds);

}  // namespace korvex
