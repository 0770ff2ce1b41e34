// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/record_set.h"

namespace korvex {

class Screen;

// The life tables whose R0 is exactly the specific R0, and what the same pass
// counts over all life tables.
struct Selection {
    std::vector<std::int32_t> samples;  // in sample order; S is their number
    std::int32_t different_r0_count = 0;
    std::int32_t zero_r0_count = 0;

    std::int32_t size() const { return static_cast<std::int32_t>(samples.size()); }
};

// Selects the life tables with the specific R0 in one pass over the record
// set, and lists them in `<report_base>_1_A5.txt`; the life tables with
// R0 = 0 go to `<report_base>_6_A5.txt`. 0 and -0 are the same R0.
Selection SelectLifeTables(const RecordSet& records, double specific_r0,
                           const std::string& report_base, Screen& screen);

// The number of different lambdas among all samples (0 and -0 are one value).
// It does not depend on the specific R0: the run counts it once per read,
// on a second thread beside the selection and the compositions.
std::int32_t CountDifferentLambdas(const RecordSet& records);

}  // namespace korvex
