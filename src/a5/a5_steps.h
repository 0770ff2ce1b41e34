#pragma once

#include "bootstrap/lifetabl.h"
#include "common/report_file.h"

namespace korvex {

class Screen;

// The two reports that the last step leaves open for the driver's time line.
struct A5Reports {
    ReportFile report;        // ..._2_A5.txt
    ReportFile coefficients;  // ..._5_MNC_A5.txt
};

// The four steps of an A5 run, in the order the driver calls them; each works
// on what the one before left in `lt`.

// Selects the life tables whose R0 equals the specific R0, counts the
// different R0s and lambdas, writes the specific-R0 and zero-R0 listings.
void CalculateMNC01(lifetabl& lt, Screen& screen);
// n!, the composition and coefficient of every sample, and C, the sum of the
// coefficients of the different compositions.
void CalculateMNC01a(lifetabl& lt, Screen& screen);
// Compositions and coefficients of the selected life tables, grouped by
// composition (a beep at the first repeat of each), and D.
void CalculateMNC02(lifetabl& lt, Screen& screen);
// The report and the coefficient file, left open.
A5Reports CalculateMNC03(lifetabl& lt);

}  // namespace korvex
