// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex {

// The user's answer to the question that opened the last run.
enum class GoAhead {
    kNotAsked,  // no run yet
    kYes,
    kNo,
};

// What the main window's user can see carry over from one press of the A5
// button to the next.
struct DesktopState {
    // The specific R0 of the last A5 analysis; the specific-sample report's
    // name carries it (0 before the first).
    double last_specific_r0 = 0;
    // The R0 box offers the R0 of sample 1 of the last file whose first
    // sample was read (0 before any): a file without samples leaves it.
    double first_sample_r0 = 0;
    // The path of the file being read is shown in the main window only when
    // the user went ahead with the run.
    GoAhead go_ahead = GoAhead::kNotAsked;
};

}  // namespace korvex
