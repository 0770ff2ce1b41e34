// SPDX-License-Identifier: GPL-3.0-or-later
// 17 significant digits, held to printf's "%.17g" on values of every kind.

#include "common/seventeen_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvex {
namespace {

std::string Printf(double value) {
    char text[40];
    return std::string(text,
                       static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.17g", value)));
}

std::string Ours(double value) {
    char text[40];
    return std::string(text, WriteSeventeenDigits(text, value));
}

TEST(SeventeenDigitsTest, WritesWhatPrintfWrites) {
    std::vector<double> values = {0.0,
                                  1.0,
                                  2.25,
                                  3.4,
                                  0.1,
                                  10.2,
                                  300,
                                  1e16,
                                  1e17,
                                  1e-5,
                                  1e-4,
                                  0.0001234,
                                  123456789012345678.0,
                                  9.9999999999999995e16,
                                  1.0000000000000001e-5,
                                  0.99999999999999989,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    // Powers of two: their decimals end in 5, and some lie exactly halfway
    // between two texts of 17 digits (2^-25 = 2.98023223876953125e-08).
    for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
    // Powers of ten and their neighbours, where the decimal exponent changes.
    for (int k = -307; k <= 308; ++k) {
        const double power = std::pow(10.0, k);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, INFINITY));
    }
    std::mt19937_64 random(17);
    for (int i = 0; i < 300'000; ++i) {
        // Any bits; the magnitudes of a table's columns; whole numbers.
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) values.push_back(any);
        values.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-20, 120)(random)));
        values.push_back(
            static_cast<double>(random() >> std::uniform_int_distribution<int>(0, 63)(random)));
    }
    std::size_t wrong = 0;
    for (const double magnitude : values) {
        for (const double value : {magnitude, -magnitude}) {
            if (Ours(value) != Printf(value) && ++wrong <= 10) {
                ADD_FAILURE() << Printf(value) << " written as " << Ours(value);
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace korvex
