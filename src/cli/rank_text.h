// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "generator/generate_file.h"

namespace korvex::cli {

// A rank typed on the command line, exactly: digits with at most one point
// (at least one digit, at most 18 after the point) for a value from 0 to 1,
// such as "0.025", ".5" or "1". Nothing for any other text.
std::optional<generator::Rank> ReadRank(std::string_view text);

}  // namespace korvex::cli
