// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/sample_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvex {
namespace {

// answer typed, number kept, whether it can name a sample, positive, as messages name it
struct NumberCase {
    const char* answer;
    std::int32_t value;
    bool in_range;
    bool positive;
    const char* text;
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

const NumberCase kNumberCases[] = {
    {"", 0, true, false, "0"},  // empty or cancelled
    {"abc", 0, true, false, "0"},
    {"7", 7, true, true, "7"},
    {"  12 samples", 12, true, true, "12"},
    {"2.5", 2, true, true, "2"},  // halves go to the even neighbour
    {"3.5", 4, true, true, "4"},
    {"0.5", 0, true, false, "0"},
    {"0.51", 1, true, true, "1"},
    {"-0.5", 0, true, false, "0"},
    {"-3", -3, true, false, "-3"},
    {"1E3", 1000, true, true, "1000"},
    {"2147483647", kMax, true, true, "2147483647"},
    {"-2147483648", kMin, true, false, "-2147483648"},
    {"2147483647.5", kMax, false, true, "2147483648"},  // rounds beyond 32 bits
    {"5000000000", kMax, false, true, "5000000000"},
    {"-5000000000", kMin, false, false, "-5000000000"},
    {" 1e400 ", kMax, false, true, "1e400"},  // beyond a double
    {"-1e400", kMin, false, false, "-1e400"},
};

TEST(ReadSampleNumber, RoundsAndMarksNumbersNoFileReaches) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.answer);
        const SampleNumber number = ReadSampleNumber(c.answer);
        EXPECT_EQ(number.value, c.value);
        EXPECT_EQ(number.in_range, c.in_range);
        EXPECT_EQ(number.positive, c.positive);
        EXPECT_EQ(number.text, c.text);
        EXPECT_EQ(number.IsZero(), c.in_range && c.value == 0);
        // A saturated number names no sample, not even the one it is kept as.
        EXPECT_EQ(number.Names(c.value), c.in_range);
    }
}

}  // namespace
}  // namespace korvex
