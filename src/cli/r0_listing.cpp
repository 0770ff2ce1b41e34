// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/r0_listing.h"

#include "korvex/texts.h"

namespace korvex::cli {

// Only a count of exactly 1 is singular: 1 gives "(1 life table)", while 0 or 4 give "life
// tables".
std::string R0WithCount(const R0Count& value) {
    return StandardNumberText(value.r0) + " (" + std::to_string(value.life_tables) +
           (value.life_tables == 1 ? " life table)" : " life tables)");
}

// An empty list gives an empty string, and each line ends in a newline.
std::string R0Lines(const std::vector<R0Count>& values) {
    std::string lines;
    for (const R0Count& value : values) lines += "  " + R0WithCount(value) + "\n";
    return lines;
}

}  // namespace korvex::cli
