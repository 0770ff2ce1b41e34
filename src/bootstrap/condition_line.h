// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvex {

class Screen;

inline constexpr const char* kCorrectionTitle =
    "Is the file no. 11 or 11A (bootstrap samples) from an old version KORVEX?";

// True for the five condition lines that the producing tool writes today.
bool IsAcceptedCondition(const std::string& condition);

// Returns the condition line to keep: the line itself when it is accepted,
// otherwise the answer to the correction dialog (Yes: the first accepted line,
// No: the second). Cancel ends the program (ProgramEndRequest).
std::string CheckedCondition(const std::string& condition, Screen& screen);

}  // namespace korvex
