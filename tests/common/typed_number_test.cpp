// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/typed_number.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// answer typed, value read, beyond the range of a double
struct TypedCase {
    const char* answer;
    double value;
    bool out_of_range;
};

const TypedCase kTypedCases[] = {
    {"", 0, false},     // empty or cancelled
    {"abc", 0, false},  // no number
    {"1.25", 1.25, false},
    {" .85", 0.85, false},
    {"1 2.5", 12.5, false},  // blanks are ignored wherever they stand
    {"\t3\n4", 34, false},
    {"-0.5", -0.5, false},
    {"+7", 7, false},
    {"12abc", 12, false},  // the leading number counts
    {"1.5.6", 1.5, false},
    {"2E3", 2000, false},
    {"2e-3x", 0.002, false},
    {"2E", 2, false},  // an exponent without digits is not part of the number
    {"2E+", 2, false},
    {".", 0, false},
    {"-", 0, false},
    {"inf", 0, false},
    {"nan", 0, false},
    {"0x10", 0, false},
    {"1E999", 0, true},
    {"-1E999", 0, true},
    {"1E-999", 0, false},  // too small for a double: 0
    {"1.7976931348623157E308", 1.7976931348623157e308, false},
};

TEST(TypedNumber, LongestLeadingDecimalNumber) {
    for (const auto& c : kTypedCases) {
        const TypedNumber typed = ReadTypedNumber(c.answer);
        EXPECT_EQ(typed.value, c.value) << '"' << c.answer << '"';
        EXPECT_EQ(typed.out_of_range, c.out_of_range) << '"' << c.answer << '"';
    }
}

}  // namespace
}  // namespace korvex
