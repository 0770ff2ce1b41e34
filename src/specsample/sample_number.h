// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A bootstrap sample number typed into the number box.
struct SampleNumber {
    // Rounded to the nearest whole number, halves to even. A number beyond the
    // 32-bit range (or beyond a double) is kept saturated and never names a
    // sample: no record file reaches it.
    std::int32_t value = 0;
    bool in_range = true;
    bool positive = false;
    // The number as messages name it.
    std::string text = "0";

    bool IsZero() const { return in_range && value == 0; }
    bool Names(std::int32_t sample) const { return in_range && value == sample; }
};

// Reads an answer by its leading number; text without one, an empty answer
// and a cancelled box read as 0.
SampleNumber ReadSampleNumber(std::string_view answer);

}  // namespace korvex
