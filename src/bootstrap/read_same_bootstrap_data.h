#pragma once

#include "bootstrap/lifetabl.h"

namespace korvex {

class Screen;

inline constexpr const char* kOpenRecordFileTitle =
    "Open bootstrap record file (In general, it is file no. 11).";

// Returns true when a file was read. Lets the user choose a bootstrap record file, shows its path, checks its
// condition line and loads every sample into the record set. Returns without
// reading when no file has been chosen; a read error is thrown (ReadError),
// Cancel in the correction dialog ends the program (ProgramEndRequest).
bool ReadSameBootstrapData(lifetabl& lt, Screen& screen, const Limits& limits = {});

}  // namespace korvex
