// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "korvex/specific_r0.h"

namespace korvex::cli {

// "2.25 (4 life tables)": the R0 in standard number text, so that it can be
// typed into the desktop program as it stands, and its count.
std::string R0WithCount(const R0Count& value);

// One R0WithCount per line, each indented by two blanks.
std::string R0Lines(const std::vector<R0Count>& values);

}  // namespace korvex::cli
