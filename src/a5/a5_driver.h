#pragma once

#include "bootstrap/lifetabl.h"

namespace korvex {

class Screen;

// The A5 button: the option dialog, then the specific-R0 run (Yes), the
// specific-lambda run (No) or the specific-sample calculation (Cancel). This
// is the one place where an analysis error is caught: it is shown in a
// message box and the program ends.
void cmdCalMNCforSpecR0_Click(lifetabl& lt, Screen& screen, const Limits& limits = {});

// The specific-R0 run: explanation, reading, the R0, the four steps, the
// run time and the final message.
void CalculateMNCforSpecRo(lifetabl& lt, Screen& screen, const Limits& limits = {});

// Not ready: returns at once.
void CalculateMNCforSpecLambda(lifetabl& lt, Screen& screen);

inline constexpr const char* kOptionTitle = "How do you want to run A5?";

inline constexpr const char* kSpecRoTitle =
    "Find life tables of a specific net reproductive rate and calculate their multinomial "
    "coefficients.";

}  // namespace korvex
