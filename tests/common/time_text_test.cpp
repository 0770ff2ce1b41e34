// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/time_text.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// E in seconds, report time text, display time text
struct TimeCase {
    // Elapsed whole seconds; the rows run from zero up to just over an hour.
    std::int64_t seconds;
    const char* report;
    const char* display;
};

// The report form counts seconds below 120 and minutes below 3600, then hours. The display form
// turns to minutes from 100 s and to hours only above 3600. Fractions are rounded to two places,
// e.g. 110 / 60 = 1.8333 min gives 1.83.
const TimeCase kTimeCases[] = {
    {0, "Total time = 0 sec.", "Total time = 0 sec."},
    {57, "Total time = 57 sec.", "Total time = 57 sec."},
    {99, "Total time = 99 sec.", "Total time = 99 sec."},
    {100, "Total time = 100 sec.", "Total time = 1.67 min."},
    {110, "Total time = 110 sec.", "Total time = 1.83 min."},
    {119, "Total time = 119 sec.", "Total time = 1.98 min."},
    {120, "Total time = 2 min.", "Total time = 2 min."},
    {3599, "Total time = 59.98 min.", "Total time = 59.98 min."},
    {3600, "Total time = 1 hr.", "Total time = 60 min."},
    {3601, "Total time = 1 hr.", "Total time = 1 hr."},
    {5400, "Total time = 1.5 hr.", "Total time = 1.5 hr."},
    {3627, "Total time = 1.01 hr.", "Total time = 1.01 hr."},  // 100.75 hundredths
    {3618, "Total time = 1 hr.", "Total time = 1 hr."},  // 1.005 h is just below the half in binary
};

// Both forms are checked on every row, so moving one threshold shows up against the other form at
// the same boundary.
TEST(TimeText, ReportAndDisplayBounds) {
    for (const auto& c : kTimeCases) {
        EXPECT_EQ(ReportTimeText(c.seconds), c.report) << c.seconds << " s";
        EXPECT_EQ(DisplayTimeText(c.seconds), c.display) << c.seconds << " s";
    }
}

}  // namespace
}  // namespace korvex
