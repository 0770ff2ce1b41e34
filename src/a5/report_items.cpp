// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/report_items.h"

#include <array>

#include "bootstrap/record_set.h"
#include "common/report_line.h"

namespace korvex {

// Values 0..kMostIndividuals come from a table filled once, on the first call; any other value is
// formatted again on each call.
const std::string& ShortIntegerText(std::int32_t value) {
    // Every count and individual number of a file in range: 0 to 72.
    static const std::array<std::string, RecordLimits::kMostIndividuals + 1> kSmall = [] {
        std::array<std::string, RecordLimits::kMostIndividuals + 1> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = ShortNumberText(static_cast<double>(i));
        return texts;
    }();
    if (value >= 0 && static_cast<std::size_t>(value) < kSmall.size()) {
        return kSmall[static_cast<std::size_t>(value)];
    }
    // One string per thread: the returned reference holds only until the same thread's next call
    // with an out-of-table value.
    thread_local std::string other;
    other = ShortNumberText(value);
    return other;
}

std::string Rule(char c) {
    // Seventy-two copies of c, passed through PrintedLine as one text item.
    constexpr std::size_t kRuleWidth = 72;
    return PrintedLine().Text(std::string(kRuleWidth, c)).str();
}

}  // namespace korvex
