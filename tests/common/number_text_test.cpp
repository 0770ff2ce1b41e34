// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "common/rate.h"

namespace korvex {
namespace {

// value, standard number text, short number text
struct NumberCase {
    double value;
    const char* standard;
    const char* short_text;
};

const NumberCase kNumberCases[] = {
    {0, "0", " 0"},
    {-0.0, "0", " 0"},
    {3, "3", " 3"},
    {12, "12", " 12"},
    {1.5, "1.5", " 1.5"},
    {0.85, "0.85", " .85"},
    {-0.85, "-0.85", "-0.85"},
    {-3, "-3", "-3"},
    {1e-5, "1E-05", " 1E-05"},
    {0.0001, "0.0001", " .0001"},
    {0.00009999999999999999, "0.0001", " .0001"},  // rounds up to the plain form
    {0.000099999, "9.9999E-05", " 9.9999E-05"},
    {6.20448401733239e23, "6.20448401733239E+23", " 6.20448401733239E+23"},
    {6.123445837688608e103, "6.12344583768861E+103", " 6.12344583768861E+103"},
    {999999999999999.0, "999999999999999", " 999999999999999"},
    {999999999999999.9, "1E+15", " 1E+15"},  // the form follows the rounded value
    {1e15, "1E+15", " 1E+15"},
    {1234567890123456.0, "1.23456789012346E+15", " 1.23456789012346E+15"},
    {100000000000002.5, "100000000000002", " 100000000000002"},  // exact tie to even
    {100000000000003.5, "100000000000004", " 100000000000004"},  // exact tie to even
    {1.0 / 3, "0.333333333333333", " .333333333333333"},
    {2.0 / 3, "0.666666666666667", " .666666666666667"},
    {13.0 / 27, "0.481481481481481", " .481481481481481"},
    {10 * (9.0 / 13), "6.92307692307692", " 6.92307692307692"},
    {0.1 + 0.2, "0.3", " .3"},
    {1e100, "1E+100", " 1E+100"},
    {-1.25e-7, "-1.25E-07", "-1.25E-07"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", " 4.94065645841247E-324"},
    {std::numeric_limits<double>::max(), "1.79769313486232E+308", " 1.79769313486232E+308"},
};

TEST(NumberText, StandardAndShortForms) {
    for (const auto& c : kNumberCases) {
        EXPECT_EQ(StandardNumberText(c.value), c.standard) << "value " << c.value;
        EXPECT_EQ(ShortNumberText(c.value), c.short_text) << "value " << c.value;
    }
}

TEST(NumberText, NeverWritesNonFiniteValues) {
    EXPECT_EQ(StandardNumberText(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(StandardNumberText(std::numeric_limits<double>::infinity()), "0");
}

TEST(NumberText, GroupedTextRoundsAndGroupsThousands) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Columns: value, significant digits, text.
    const std::tuple<double, int, const char*> kCases[] = {
        {55.6596934364929, 4, "55.66"},
        {2.25, 4, "2.25"},  // no trailing zeros
        {1.04701537031708, 4, "1.047"},
        {1.04701537031708, 15, "1.04701537031708"},
        {0.0986161187011846, 4, "0.09862"},
        {150000, 15, "150,000"},
        {1000, 15, "1,000"},
        {999, 15, "999"},
        {2000002, 15, "2,000,002"},
        {123456.7, 4, "123,500"},
        {9999.5, 4, "10,000"},  // the rounding carries into a new group
        {-1234.5, 15, "-1,234.5"},
        {1234.5, 4, "1,234"},  // a tie to even
        {0.000123456, 4, "0.0001235"},
        {0.0000123456, 4, "1.235E-05"},
        {6.12344583768861e103, 4, "6.123E+103"},
        {999999999999999.9, 15, "1E+15"},
        {0, 4, "0"},
        {-0.0, 4, "0"},
        {kNaN, 4, "0"},
        {7.25, 0, "7"},      // at least one digit
        {7.25, 99, "7.25"},  // at most fifteen
    };
    for (const auto& [value, digits, text] : kCases) {
        EXPECT_EQ(GroupedNumberText(value, digits), text) << value << " to " << digits;
    }
}

TEST(NumberText, RateTagsHaveABlankAfterTheirName) {
    // Columns: value, R0 tag, lambda tag.
    const std::tuple<double, const char*, const char*> kCases[] = {
        {1.5, "_R0 1.5", "_Lambda 1.5"},
        {0.85, "_R0 .85", "_Lambda .85"},
        {0, "_R0 0", "_Lambda 0"},
        {-0.0, "_R0 0", "_Lambda 0"},
        {-2, "_R0-2", "_Lambda-2"},
        {1.04701537031708, "_R0 1.04701537031708", "_Lambda 1.04701537031708"},
    };
    for (const auto& [value, r0_tag, lambda_tag] : kCases) {
        EXPECT_EQ(RateTag(Rate::kR0, value), r0_tag);
        EXPECT_EQ(RateTag(Rate::kLambda, value), lambda_tag);
    }
}

TEST(NumberText, RoundTripTextIsTheShortestThatReadsBack) {
    // Columns: value, text.
    const std::pair<double, const char*> kCases[] = {
        {2.25, "2.25"},
        {0, "0"},
        {-0.0, "-0"},
        {-3, "-3"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e30, "1e+30"},
        {1e-5, "1e-05"},
        {1e-4, "1e-04"},
        {0.001, "0.001"},                                    // as long as 1e-03: the plain form
        {-19979033885990842368.0, "-19979033885990842368"},  // whole: its exact digits
        {123456, "123456"},
        {1234567, "1234567"},
        {1e22, "1e+22"},
        {304112751022080000, "304112751022080000"},
        {6.1234458376886e103, "6.1234458376886e+103"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& [value, text] : kCases) {
        EXPECT_EQ(RoundTripNumberText(value), text);
        EXPECT_EQ(RoundTripNumberTextBySearch(value), text);
    }
}

#if defined(__cpp_lib_to_chars)
// The search stands in for std::to_chars where a C++ library has none for
// doubles: on doubles of every magnitude and on the decimals of the record
// files, it writes what std::to_chars writes.
TEST(NumberText, RoundTripSearchWritesWhatToCharsWrites) {
    std::mt19937_64 random(20240611);
    const auto to_chars = [](double value) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    };
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        if (i % 2 == 0) {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) continue;
        } else {
            // A decimal of a few digits, as R0s and lambdas are written.
            const auto digits = static_cast<double>(random() % 100000000);
            value = digits / std::pow(10.0, static_cast<double>(random() % 12));
        }
        ASSERT_EQ(RoundTripNumberTextBySearch(value), to_chars(value)) << "bits of " << value;
    }
}
#endif

}  // namespace
}  // namespace korvex
