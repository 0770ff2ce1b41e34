// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootstrap/record_set.h"

namespace korvex {

// The user's answer to the question that opened the last run.
enum class GoAhead {
    kNotAsked,  // no run yet
    kYes,
    kNo,
};

// What the runs of one process share, from one press of the A5 button to the
// next.
struct Session {
    RecordSet record_set;
    // The specific R0 of the last A5 run; the specific-sample report's name
    // carries it (0 before the first A5 run).
    double specific_r0 = 0;
    // The path of the file being read is shown in the main window only when
    // the user went ahead with the run.
    GoAhead go_ahead = GoAhead::kNotAsked;
};

}  // namespace korvex
