// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rate_listing.h"

#include "korvex/file_summary.h"

namespace korvex::cli {

// An empty list yields an empty string, and every value gets its own newline.
std::string ValueLines(const std::vector<RateCount>& values) {
    std::string lines;
    for (const RateCount& value : values) lines += "  " + ValueWithCount(value) + "\n";
    return lines;
}

}  // namespace korvex::cli
