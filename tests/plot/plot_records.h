// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bootstrap/record_set.h"

namespace korvex::plot {

// A record set of these R0s (n = 1), each lambda 1 + R0 / 100.
inline RecordSet RecordsOf(const std::vector<double>& r0s) {
    RecordSet records;
    records.Resize(static_cast<std::int32_t>(r0s.size()), 1);
    for (std::size_t i = 0; i < r0s.size(); ++i) {
        records.rate(Rate::kR0, static_cast<std::int32_t>(i + 1)) = r0s[i];
        records.rate(Rate::kLambda, static_cast<std::int32_t>(i + 1)) = 1 + r0s[i] / 100;
    }
    return records;
}

// The R0s of offspring totals over n: steps of 1/n, as bootstraps give them.
inline std::vector<double> Steps(const std::vector<std::pair<int, int>>& offspring_and_tally,
                                 int n) {
    std::vector<double> r0s;
    for (const auto& [offspring, tally] : offspring_and_tally) {
        for (int k = 0; k < tally; ++k) r0s.push_back(static_cast<double>(offspring) / n);
    }
    return r0s;
}

}  // namespace korvex::plot
