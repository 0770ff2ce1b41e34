// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/rate_wording.h"

namespace korvex {
namespace {

// The R0 reports' words are those users know, odd spellings included: "Ro"
// in the counts, "finite rate" for lambda. They never change.
constexpr RateWording kR0Wording = {
    .heading = "R0",
    .name = "R0",
    .report_name = "Ro",
    .values = "Ro",
    .other_values = "finite rate",
    .other_values_in = "finite rates",
};

// The lambda reports say the same sentences, lambda and R0 in each other's
// places, in the words of the domain.
constexpr RateWording kLambdaWording = {
    .heading = "finite rate of increase (lambda)",
    .name = "lambda",
    .report_name = "lambda",
    .values = "lambdas",
    .other_values = "R0s",
    .other_values_in = "R0s",
};

}  // namespace

const RateWording& WordingOf(Rate rate) {
    return rate == Rate::kR0 ? kR0Wording : kLambdaWording;
}

std::string Words(std::initializer_list<std::string_view> words) {
    std::string text;
    for (const std::string_view word : words) text += word;
    return text;
}

}  // namespace korvex
