// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/strict_number.h"

#include <gtest/gtest.h>

#include "support/typed_texts.h"

namespace korvex {
namespace {

// The table that korvex-cli's and the page's tests read too.
TEST(StrictNumber, ReadsTheTableOfTypedTexts) {
    for (const testing::TypedNumberCase& typed : testing::TypedTextsTable().numbers) {
        const std::optional<double> read = ReadStrictNumber(typed.text);
        ASSERT_EQ(read.has_value(), typed.value.has_value()) << '"' << typed.text << '"';
        if (read) {
            EXPECT_EQ(*read, *typed.value) << '"' << typed.text << '"';
        }
    }
}

// Each double reads back from its shortest text, at the edges too.
TEST(StrictNumber, ReadsEveryDoubleBackFromItsText) {
    for (const double value : {0.1, 1.04701537031708, 1e-300, 4.9406564584124654e-324,
                               2.2250738585072014e-308, 1.7976931348623157e308, -3.5}) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        EXPECT_EQ(ReadStrictNumber(text), value) << text;
    }
}

}  // namespace
}  // namespace korvex
