// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvex/texts.h"

namespace korvex::web {

// The page names a rate as korvex-cli's command that summarises it: "r0",
// "lambda". Every other word of a rate is the engine's table's (kRates).
inline std::string_view RateKey(Rate rate) {
    return DescriptionOf(rate).summary_command;
}

inline std::optional<Rate> RateByKey(std::string_view key) {
    for (const RateDescription& rate : kRates) {
        if (key == rate.summary_command) return rate.rate;
    }
    return std::nullopt;
}

// "\"r0\" and \"lambda\"": the keys a request may name.
inline std::string RateKeys() {
    std::string keys;
    for (std::size_t k = 0; k < kRates.size(); ++k) {
        if (k > 0) keys += k + 1 == kRates.size() ? " and " : ", ";
        keys += "\"" + std::string(kRates[k].summary_command) + "\"";
    }
    return keys;
}

}  // namespace korvex::web
