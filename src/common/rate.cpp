// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/rate.h"

#include "common/number_text.h"

namespace korvex {

// The search compares whole names, case included, and the pointer it returns points into kRates,
// which lasts as long as the program does.
const RateDescription* RateNamed(std::string_view name) {
    for (const RateDescription& description : kRates) {
        if (description.name == name) return &description;
    }
    return nullptr;
}

std::string RateTag(Rate rate, double value) {
    // ShortNumberText supplies the blank after the tag, so a value of 0.85 gives "_R0 .85", and a
    // value of -0.85 gives "_R0-0.85".
    return std::string(DescriptionOf(rate).report_tag) + ShortNumberText(value);
}

}  // namespace korvex
