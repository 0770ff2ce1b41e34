// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/condition_line.h"

#include <array>

#include "common/errors.h"

namespace korvex {
namespace {

// IsAcceptedCondition compares against these five lines, and CheckedCondition returns entries 0
// and 1 by index as the corrections, so their order matters.
constexpr std::array<const char*, 5> kAcceptedConditions = {
    "EffectBoot-Yes and KorvexMating-Yes", "EffectBoot-Yes and KorvexMating-No",
    "AllBoot-Yes and KorvexMating-Yes",    "AllBoot-Yes and KorvexMating-No",
    "No condition for general bootstrap",
};

}  // namespace

bool IsAcceptedCondition(const std::string& condition) {
    // Each comparison is exact and case-sensitive, with no blanks trimmed, so a line differing
    // only in spacing is refused.
    for (const char* accepted : kAcceptedConditions) {
        if (condition == accepted) return true;
    }
    return false;
}

std::string CheckedCondition(const std::string& condition, ConditionCorrection correction) {
    if (IsAcceptedCondition(condition)) return condition;
    // A correction is used only for a refused line; an accepted line is returned unchanged
    // whatever correction is given.
    switch (correction) {
        case ConditionCorrection::kWithMating:
            return kAcceptedConditions[0];
        case ConditionCorrection::kWithoutMating:
            return kAcceptedConditions[1];
        case ConditionCorrection::kNone:
            break;
    }
    // Reached for kNone and for any value outside the three enumerators.
    throw ConditionLineError("The condition line of the bootstrap record file is \"" + condition +
                             "\", which is not one of the accepted lines.");
}

}  // namespace korvex
