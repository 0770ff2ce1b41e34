// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "a5/rate.h"

namespace korvex {

// The words that name the rate of an analysis in its reports and its final
// message; one writer puts them into the same sentences for either rate.
struct RateWording {
    std::string_view heading;      // "The specific <heading> is"
    std::string_view name;         // "with <name> =", "this <name>", the coefficient file's head
    std::string_view report_name;  // "with specific <report_name>", "<report_name> = 0"
    std::string_view values;       // "Total number of different <values> is", "... in"
    // The other rate: "Total number of different <other_values> is", and
    // "... <other_values_in> in" in the summary.
    std::string_view other_values;
    std::string_view other_values_in;
};

const RateWording& WordingOf(Rate rate);

// The words joined with nothing between them, as one text item of a line.
std::string Words(std::initializer_list<std::string_view> words);

}  // namespace korvex
