// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "a5/rate.h"

namespace korvex {

// The words that name the rate of an analysis in its reports and its final
// message (its row of the table of rates).
inline const RateWording& WordingOf(Rate rate) {
    return DescriptionOf(rate).wording;
}

// The words joined with nothing between them, as one text item of a line.
std::string Words(std::initializer_list<std::string_view> words);

}  // namespace korvex
