// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvex {

// A rank from 0 to 1 as an exact fraction, so that a rank typed in decimals
// (0.975) is not first rounded to a binary one just below it.
struct Rank {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;  // positive
};

// The one rank rule of the program (the generator's summary, korvex-cli's
// --r0-rank, the page): the 1-based position of the rank among `count` values
// sorted ascending, floor(rank × count) + 1, at most count.
std::int64_t RankPosition(std::int64_t count, Rank rank);

// A rank as typed, exactly: digits with at most one point (at least one
// digit, at most 18 after the point) for a value from 0 to 1, such as
// "0.025", ".5" or "1", with blanks around it allowed. Nothing for any other
// text.
std::optional<Rank> ReadRank(std::string_view text);

}  // namespace korvex
