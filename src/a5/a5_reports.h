// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "a5/specific_rate_result.h"
#include "bootstrap/record_set.h"

namespace korvex {

// The endings of an A5 analysis's reports after their base, in the order
// they are written: the life tables with the specific R0 or lambda, those
// whose rate is 0, the summary of A to H, and the coefficient of each
// different life table.
inline constexpr std::array<const char*, 4> kA5ReportEndings = {"_1_A5.txt", "_6_A5.txt",
                                                                "_2_A5.txt", "_5_MNC_A5.txt"};

// Writes the four reports of an analysis beside each other, each whole or
// not at all; the summary ends with the run time. Returns their paths in the
// order of kA5ReportEndings.
std::vector<std::string> WriteA5Reports(const RecordSet& records, const SpecificRateResult& result,
                                        const std::string& report_base, std::int64_t run_seconds);

}  // namespace korvex
