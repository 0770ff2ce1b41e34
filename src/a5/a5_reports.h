// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "a5/grouping.h"
#include "a5/selection.h"
#include "bootstrap/record_set.h"
#include "common/report_file.h"

namespace korvex {

// What an A5 run finds for one specific R0.
struct A5Results {
    double specific_r0 = 0;
    Selection selection;
    std::int32_t different_lambda_count = 0;  // among all samples
    double all_coefficient_sum = 0;           // C, over the different compositions of all samples
    Grouping grouping;  // the different life tables with the specific R0, and D
};

// The summary report and the coefficient file, still open, so that the run
// can add its run time to the report once the run is over.
struct A5Reports {
    ReportFile summary;       // <report_base>_2_A5.txt
    ReportFile coefficients;  // <report_base>_5_MNC_A5.txt
};

// Writes each different life table with its coefficient, then the summary of
// A to H: the probability of the specific R0 and its expected count.
A5Reports WriteA5Reports(const RecordSet& records, const A5Results& results,
                         const std::string& report_base);

}  // namespace korvex
