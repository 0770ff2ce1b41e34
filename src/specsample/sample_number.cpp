// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/sample_number.h"

#include <cmath>
#include <limits>

#include "common/number_text.h"
#include "common/typed_number.h"

namespace korvex {
namespace {

// Strips blanks, tabs and line ends from both ends; a text made only of these gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Saturated numbers sit at the 32-bit limit on their side and have in_range false, so IsZero and
// Names are false for them whatever value holds.
SampleNumber Unreachable(bool positive, std::string text) {
    SampleNumber number;
    number.value = positive ? std::numeric_limits<std::int32_t>::max()
                            : std::numeric_limits<std::int32_t>::min();
    number.in_range = false;
    number.positive = positive;
    number.text = std::move(text);
    return number;
}

}  // namespace

SampleNumber ReadSampleNumber(std::string_view answer) {
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.out_of_range) {
        // Beyond a double: only the sign of what was typed is known.
        const std::string_view text = Trimmed(answer);
        // Trimming first lets a leading blank not hide the minus sign; any answer that does not
        // start with '-' counts as positive.
        return Unreachable(!text.starts_with('-'), std::string(text));
    }
    // The default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(typed.value);
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Comparing as doubles before the cast keeps the cast in range; 3e9 becomes a saturated
    // positive number whose text is the rounded value.
    if (rounded < kLowest || rounded > kHighest) {
        return Unreachable(rounded > 0, StandardNumberText(rounded));
    }
    SampleNumber number;
    number.value = static_cast<std::int32_t>(rounded);
    number.positive = number.value > 0;
    number.text = std::to_string(number.value);
    return number;
}

}  // namespace korvex
