#include "common/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace korvex {
namespace {

// Every shape of decimal that R0s and lambdas take, against std::from_chars
// as the reference: the quick road for short decimals must give the same bits.
TEST(ParseDecimal, AgreesWithAFullConversionBitForBit) {
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string mantissa;
        for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
        const auto point = random() % (mantissa.size() + 1);
        std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point);
        if (random() % 3 == 0) text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
        if (random() % 4 == 0) text = "-" + text;
        double expected = 0;
        const std::string unsigned_text = text[0] == '-' ? text.substr(1) : text;
        std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), expected);
        if (text[0] == '-') expected = -expected;
        double value = 1;
        ASSERT_EQ(ParseDecimal(text, value), DecimalStatus::kOk) << text;
        ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
        ASSERT_EQ(value, expected) << text;
    }
}

}  // namespace
}  // namespace korvex
