#pragma once

#include "bootstrap/record_set.h"
#include "bootstrap/session.h"

namespace korvex {

class Screen;

inline constexpr const char* kSpecificR0Title =
    "Find life tables of a specific net reproductive rate and calculate their multinomial "
    "coefficients.";
inline constexpr const char* kTaskCompletedTitle = "Task completed.";

// The A5 run for one specific R0: the explanation (No ends it), the record
// file, the specific R0, then selection, compositions, grouping and the four
// reports beside the data file, the run time and the final message. Read and
// analysis errors are thrown (KorvexError).
void RunSpecificR0Analysis(Session& session, Screen& screen, const RecordLimits& limits = {});

}  // namespace korvex
