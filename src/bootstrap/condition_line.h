// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace korvex {

// What to keep in place of a condition line that an older version of the
// producing tool wrote (one that IsAcceptedCondition refuses).
enum class ConditionCorrection {
    kNone,           // keep nothing: such a file is refused (ConditionLineError)
    kWithMating,     // "EffectBoot-Yes and KorvexMating-Yes": a two-sex population
    kWithoutMating,  // "EffectBoot-Yes and KorvexMating-No": a female-only population
};

// True for the five condition lines that the producing tool writes today.
bool IsAcceptedCondition(const std::string& condition);

// Returns the condition line to keep: the line itself when it is accepted,
// otherwise the one the correction names. Without a correction such a line
// is a ConditionLineError.
std::string CheckedCondition(const std::string& condition, ConditionCorrection correction);

}  // namespace korvex
