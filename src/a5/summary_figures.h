// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "a5/a5_reports.h"
#include "bootstrap/record_set.h"

namespace korvex {

// The figures of an A5 summary, as the report names them. The report and
// korvex-cli's JSON both take them from here, so they cannot disagree.
struct SummaryFigures {
    double b = 0;          // bootstrap samples
    double n = 0;          // individuals drawn per sample
    double selected = 0;   // S: life tables with the specific R0, the observed count
    double different = 0;  // different life tables with the specific R0
    double a = 0;          // n^n: every composition's coefficient once
    double c = 0;          // the coefficients of the different compositions of all samples
    double d = 0;          // the coefficients of the different life tables with the specific R0
    double e = 0;          // C/A: the probability of this bootstrap
    double f = 0;          // D/A: the probability of the specific R0 among all compositions
    double g = 0;          // D/C: the probability of the specific R0 in this bootstrap
    double h = 0;          // G*B: the expected count of the specific R0
};

SummaryFigures ComputeSummaryFigures(const RecordSet& records, const A5Results& results);

}  // namespace korvex
