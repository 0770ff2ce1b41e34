// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/condition_line.h"

#include <array>

#include "common/errors.h"
#include "platform/screen.h"

namespace korvex {
namespace {

constexpr std::array<const char*, 5> kAcceptedConditions = {
    "EffectBoot-Yes and KorvexMating-Yes", "EffectBoot-Yes and KorvexMating-No",
    "AllBoot-Yes and KorvexMating-Yes",    "AllBoot-Yes and KorvexMating-No",
    "No condition for general bootstrap",
};

constexpr const char* kCorrectionText =
    "You are using a file no. 11 from old version of KORVEX.\n"
    "Modify the 3rd line of file no. 11 to one of followings:\n"
    "If you selecteced \"Effective only\" and thi is a two-sex population, use the 1st one.\n"
    "If you selecteced \"Effective only\" and this is a female-only population, use the 2nd "
    "one.\n"
    "    1. \"EffectBoot-Yes and KorvexMating-Yes\" \n"
    "    2. \"EffectBoot-Yes and KorvexMating-No\" \n"
    "    3. \"AllBoot-Yes and KorvexMating-Yes\" \n"
    "    4. \"AllBoot-Yes and KorvexMating-No\" \n"
    "Click \"Yes\" to use 1. \"EffectBoot-Yes and KorvexMating-Yes\" now.\n"
    "Click \"No\" to use 2. \"EffectBoot-Yes and KorvexMating-No\" now.\n"
    "Click \"Cancel\" to end. You can edit the 3rd line and re-run KORVEX.\n";

}  // namespace

bool IsAcceptedCondition(const std::string& condition) {
    for (const char* accepted : kAcceptedConditions) {
        if (condition == accepted) return true;
    }
    return false;
}

std::string CheckedCondition(const std::string& condition, Screen& screen) {
    if (IsAcceptedCondition(condition)) return condition;
    switch (screen.MessageBox(kCorrectionText, Buttons::kYesNoCancel, kCorrectionTitle)) {
        case Answer::kYes:
            return kAcceptedConditions[0];
        case Answer::kNo:
            return kAcceptedConditions[1];
        default:
            throw ProgramEndRequest(0);
    }
}

}  // namespace korvex
