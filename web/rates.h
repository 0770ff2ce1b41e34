// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "korvex/specific_rate.h"

namespace korvex::web {

// A rate as the page names it: the key its requests and answers use, and its
// words.
struct PageRate {
    Rate rate;
    const char* key;     // "r0"
    const char* name;    // "R0"
    const char* plural;  // "R0s"
};

inline constexpr PageRate kPageRates[] = {
    {Rate::kR0, "r0", "R0", "R0s"},
    {Rate::kLambda, "lambda", "lambda", "lambdas"},
};

inline const PageRate& PageRateOf(Rate rate) {
    return kPageRates[static_cast<std::size_t>(rate)];
}

inline std::optional<Rate> RateByKey(std::string_view key) {
    for (const PageRate& rate : kPageRates) {
        if (key == rate.key) return rate.rate;
    }
    return std::nullopt;
}

}  // namespace korvex::web
