// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex::app {

// Times New Roman and Century are not on Linux: map them to Liberation Serif
// (metric-compatible with Times New Roman) and C059 (Century Schoolbook's
// design) from fonts-liberation and fonts-urw-base35.
void InstallFontSubstitutions();

}  // namespace korvex::app
