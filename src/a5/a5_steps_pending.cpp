#include "a5/a5_steps.h"

// The four steps are filled in one at a time; until then each does nothing.
namespace korvex {

void CalculateMNC01(lifetabl&, Screen&) {}
void CalculateMNC01a(lifetabl&, Screen&) {}
void CalculateMNC02(lifetabl&, Screen&) {}
A5Reports CalculateMNC03(lifetabl&) { return {}; }

}  // namespace korvex
