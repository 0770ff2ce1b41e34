// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report_line.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// The expected texts show each number followed by one blank, and preceded by one blank unless it
// carries a minus sign; every line ends in CRLF.
TEST(PrintedLine, NumbersCarryBlanksByTheirSign) {
    EXPECT_EQ(PrintedLine().Text("The specific R0 is ").Number(1.5).str(),
              "The specific R0 is  1.5 \r\n");
    EXPECT_EQ(PrintedLine().Text("x").Number(-2).Text("y").str(), "x-2 y\r\n");
    // Negative zero prints like zero, with the leading blank.
    EXPECT_EQ(PrintedLine().Number(-0.0).str(), " 0 \r\n");
    EXPECT_EQ(PrintedLine().Text(" ").str(), " \r\n");
}

// Items are joined by commas with no blanks; texts are quoted and numbers are bare.
TEST(WrittenLine, QuotesTextsAndSeparatesItems) {
    EXPECT_EQ(WrittenLine().Text("Serial no. 1").str(), "\"Serial no. 1\"\r\n");
    EXPECT_EQ(WrittenLine().Number(3).Number(0.5).str(), "3,0.5\r\n");
    EXPECT_EQ(WrittenLine().Number(-1.5).Text("a").str(), "-1.5,\"a\"\r\n");
}

}  // namespace
}  // namespace korvex
