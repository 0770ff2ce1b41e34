// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/typed_number.h"

#include <string>

#include "common/decimal.h"

namespace korvex {

TypedNumber ReadTypedNumber(std::string_view answer) {
    std::string compact;
    for (char c : answer) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    }
    // Only the leading part that DecimalPrefixLength accepts is parsed, so "2.5x" reads 2.5.
    const std::string_view number(compact.data(), DecimalPrefixLength(compact));
    TypedNumber typed;
    // A number beyond a double's range reads as 0, with out_of_range set for the caller.
    if (ParseDecimal(number, typed.value) == DecimalStatus::kOutOfRange) {
        typed.value = 0;
        typed.out_of_range = true;
    }
    return typed;
}

}  // namespace korvex
