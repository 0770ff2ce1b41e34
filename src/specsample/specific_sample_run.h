// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootstrap/record_set.h"
#include "bootstrap/session.h"
#include "specsample/sample_number.h"

namespace korvex {

class Screen;

inline constexpr const char* kSampleResultTitle = "Calculation of MNC completed.";

// The multinomial coefficient of bootstrap samples named by number, read in
// one forward pass over the record file that stops as soon as the user does.
// Each sample found goes into the report and a result box; a number the file
// does not reach is told in a box once the file has been read to its end.
// The report's name carries the specific R0 of the last A5 run. Read and
// analysis errors are thrown (KorvexError); Cancel in the condition-line
// correction ends the program (ProgramEndRequest).
void RunSpecificSampleAnalysis(Session& session, Screen& screen, const RecordLimits& limits = {});

}  // namespace korvex
