// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "korvex/specific_rate.h"

namespace korvex::cli {

// One ValueWithCount (korvex/file_summary.h) per line, each indented by two blanks.
std::string ValueLines(const std::vector<RateCount>& values);

}  // namespace korvex::cli
