// SPDX-License-Identifier: GPL-3.0-or-later
// What a record file holds, at a glance: korvex-cli r0 and lambda print it,
// the page shows it.
//
//   CountDifferentValues(records, progress) -> DifferentValues  each rate's count of different
//                                      values (Stage::kCounting); analyses of the read share it
//   RateDistribution(records, rate)    a rate's values in ascending order (see specific_rate.h)
//   SummariseFile(records, different, {distribution of each rate or nullptr}) -> FileSummary
//   FileSummary                        B, n, the different values, a RateSummary per rate
//   RateSummary                        smallest, largest, the values at ranks 0.025, 0.5, 0.975,
//                                      interval_low()/interval_high(): the 95 % interval
//   FileSummaryText(summary, rate)     korvex-cli r0 / lambda's text, line for line
//   PercentileIntervalText(rate summary)  "95 % of the bootstrap R0s lie between 2.25 and
//                                      21.85 (ranks 0.025 and 0.975)"
//   ValueWithCount(value)              "2.25 (4 life tables)"
#pragma once

#include "a5/file_summary.h"
#include "korvex/specific_rate.h"
