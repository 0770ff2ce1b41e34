// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/rank.h"

#include <algorithm>

namespace korvex {

std::int64_t RankPosition(std::int64_t count, Rank rank) {
    // count × numerator may not fit in 64 bits.
    __extension__ using Wide = __int128;
    const auto floor =
        static_cast<std::int64_t>(static_cast<Wide>(count) * rank.numerator / rank.denominator);
    return std::min(count, floor + 1);
}

std::optional<Rank> ReadRank(std::string_view text) {
    // 10^18 is the largest power of ten an int64 holds.
    constexpr int kMostDecimals = 18;
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    Rank rank;
    bool seen_point = false;
    int decimals = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (seen_point && ++decimals > kMostDecimals) return std::nullopt;
        // Leading zeros of the whole part cost nothing; its other digits make
        // it at least 1, and more than 1 once anything follows.
        if (rank.numerator > rank.denominator) return std::nullopt;
        rank.numerator = rank.numerator * 10 + (c - '0');
        if (seen_point) rank.denominator *= 10;
    }
    if (digits == 0 || rank.numerator > rank.denominator) return std::nullopt;
    return rank;
}

}  // namespace korvex
