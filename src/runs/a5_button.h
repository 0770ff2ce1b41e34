// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvex/record_file.h"
#include "runs/desktop_state.h"

namespace korvex {

class Screen;

// The A5 button: the option box, then the specific-R0 run (Yes), the
// specific-lambda run (No) or the specific-sample run (Cancel). This is the
// one place where a run's failure is caught: it is shown in a message box
// and the program ends.
void PressA5Button(DesktopState& state, Screen& screen, const RecordLimits& limits = {});

}  // namespace korvex
