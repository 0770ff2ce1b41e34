// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace korvex {
namespace {

// text, length of its decimal prefix, ParseDecimal's status and value,
// RoundDecimalToInteger's status and value (a value is checked only with
// kOk). All three answers come from one scan of the text; these rows hold
// them where the parts of a number are easiest to misplace, with the values
// the reader has always given.
struct TrickyDecimal {
    const char* text;
    std::size_t prefix;
    DecimalStatus parse_status;
    double parsed;
    DecimalStatus round_status;
    std::int64_t rounded;
};

constexpr auto kOk = DecimalStatus::kOk;
constexpr auto kNotANumber = DecimalStatus::kNotANumber;
constexpr auto kOutOfRange = DecimalStatus::kOutOfRange;

const TrickyDecimal kTrickyDecimals[] = {
    // Halves go to the even neighbour; only an exact half is a tie.
    {"2.5", 3, kOk, 2.5, kOk, 2},
    {"3.5", 3, kOk, 3.5, kOk, 4},
    {"-2.5", 4, kOk, -2.5, kOk, -2},
    {"0.5", 3, kOk, 0.5, kOk, 0},
    {"1.5", 3, kOk, 1.5, kOk, 2},
    {"2.50000000000000000001", 22, kOk, 2.5, kOk, 3},  // a double would see the tie
    {"2.49999999999999999999", 22, kOk, 2.5, kOk, 2},
    {"999999999999999999.5", 20, kOk, 1e18, kOk, 1000000000000000000},
    {"999999999999999998.5", 20, kOk, 1e18, kOk, 999999999999999998},
    {"-999999999999999999.49", 22, kOk, -1e18, kOk, -999999999999999999},
    // Zeros, signs, and digits on one side of the point only.
    {"-0", 2, kOk, -0.0, kOk, 0},
    {"+0", 2, kOk, 0.0, kOk, 0},
    {"-000.000", 8, kOk, -0.0, kOk, 0},
    {".5", 2, kOk, 0.5, kOk, 0},
    {"5.", 2, kOk, 5, kOk, 5},
    {"-.5e-0", 6, kOk, -0.5, kOk, 0},
    // Leading zeros only move the point.
    {"007", 3, kOk, 7, kOk, 7},
    {"0000000000000000000000.5", 24, kOk, 0.5, kOk, 0},
    {"00000000000000000000001.5", 25, kOk, 1.5, kOk, 2},
    {"0.0000000000000000000000000000025", 33, kOk, 2.5e-30, kOk, 0},
    // 16 digits and more leave the exact path; integers from 1E18 up do not fit.
    {"1234567890123456", 16, kOk, 1234567890123456.0, kOk, 1234567890123456},
    {"9007199254740993", 16, kOk, 9007199254740992.0, kOk, 9007199254740993},
    {"12345678901234567890", 20, kOk, 12345678901234567890.0, kOutOfRange, 0},
    {"1e17", 4, kOk, 1e17, kOk, 100000000000000000},
    {"1e18", 4, kOk, 1e18, kOutOfRange, 0},
    {"123456789012345e-22", 19, kOk, 123456789012345e-22, kOk, 0},
    {"1.23456789012346E-05", 20, kOk, 1.23456789012346E-05, kOk, 0},
    {"0.1", 3, kOk, 0.1, kOk, 0},
    // The largest double and beyond it; exponents far past any digit count.
    {"1E308", 5, kOk, 1e308, kOutOfRange, 0},
    {"1.7976931348623157E308", 22, kOk, 1.7976931348623157E308, kOutOfRange, 0},
    {"1.7976931348623159E308", 22, kOutOfRange, 0, kOutOfRange, 0},
    {"0.1e309", 7, kOk, 1e308, kOutOfRange, 0},
    {"100000000000000000000000e285", 28, kOk, 1e308, kOutOfRange, 0},
    {"0.000000000000000000000000001e330", 33, kOk, 1e303, kOutOfRange, 0},
    {"1e999999999999", 14, kOutOfRange, 0, kOutOfRange, 0},
    {"-1e999999999999", 15, kOutOfRange, 0, kOutOfRange, 0},
    // Below the smallest double: 0 of the same sign.
    {"4.9e-324", 8, kOk, 4.9e-324, kOk, 0},
    {"2.4e-324", 8, kOk, 0.0, kOk, 0},
    {"1e-400", 6, kOk, 0.0, kOk, 0},
    {"-1e-400", 7, kOk, -0.0, kOk, 0},
    {"-1e-999999999999", 16, kOk, -0.0, kOk, 0},
    {"-0e999999999999", 15, kOk, -0.0, kOk, 0},
    // Not wholly a number: the prefix says how much of it is one.
    {"e5", 0, kNotANumber, 0, kNotANumber, 0},
    {"+.e1", 0, kNotANumber, 0, kNotANumber, 0},
    {".", 0, kNotANumber, 0, kNotANumber, 0},
    {"", 0, kNotANumber, 0, kNotANumber, 0},
    {"+", 0, kNotANumber, 0, kNotANumber, 0},
    {"-.", 0, kNotANumber, 0, kNotANumber, 0},
    {"1e", 1, kNotANumber, 0, kNotANumber, 0},  // an E without digits is not an exponent
    {"1e+", 1, kNotANumber, 0, kNotANumber, 0},
    {"1ee5", 1, kNotANumber, 0, kNotANumber, 0},
    {"1.5x", 3, kNotANumber, 0, kNotANumber, 0},
    {"1..2", 2, kNotANumber, 0, kNotANumber, 0},
    {"1e5.5", 3, kNotANumber, 0, kNotANumber, 0},
    {" 1", 0, kNotANumber, 0, kNotANumber, 0},
    {"0x1A", 1, kNotANumber, 0, kNotANumber, 0},
    {"nan", 0, kNotANumber, 0, kNotANumber, 0},
    {"inf", 0, kNotANumber, 0, kNotANumber, 0},
};

TEST(Decimal, TrickyTextsKeepTheirPrefixValueAndRounding) {
    for (const auto& c : kTrickyDecimals) {
        EXPECT_EQ(DecimalPrefixLength(c.text), c.prefix) << c.text;
        double parsed = 7;
        EXPECT_EQ(ParseDecimal(c.text, parsed), c.parse_status) << c.text;
        if (c.parse_status == kOk) {
            EXPECT_EQ(parsed, c.parsed) << c.text;
            EXPECT_EQ(std::signbit(parsed), std::signbit(c.parsed)) << c.text;
        } else {
            EXPECT_EQ(parsed, 7) << c.text;  // a failed conversion leaves the value alone
        }
        std::int64_t rounded = 7;
        EXPECT_EQ(RoundDecimalToInteger(c.text, rounded), c.round_status) << c.text;
        if (c.round_status == kOk) {
            EXPECT_EQ(rounded, c.rounded) << c.text;
        }
    }
}

// Every shape of decimal that R0s and lambdas take, against std::from_chars
// as the reference: the quick path for short decimals must give the same bits.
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
        std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(),
                        expected);
        if (text[0] == '-') expected = -expected;
        double value = 1;
        ASSERT_EQ(ParseDecimal(text, value), DecimalStatus::kOk) << text;
        ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
        ASSERT_EQ(value, expected) << text;
    }
}

// The slow reference for rounding: write the number out without an exponent,
// then round its integer part by the digits after the point.
DecimalStatus RoundWrittenOut(const std::string& sign, std::string integer, std::string fraction,
                              int exponent, std::int64_t& value) {
    for (; exponent > 0; --exponent) {
        integer += fraction.empty() ? '0' : fraction[0];
        if (!fraction.empty()) fraction.erase(0, 1);
    }
    for (; exponent < 0; ++exponent) {
        fraction.insert(0, 1, integer.empty() ? '0' : integer.back());
        if (!integer.empty()) integer.pop_back();
    }
    integer.erase(0, integer.find_first_not_of('0') == std::string::npos
                         ? integer.size()
                         : integer.find_first_not_of('0'));
    if (integer.size() > 18) return DecimalStatus::kOutOfRange;
    std::int64_t magnitude = integer.empty() ? 0 : std::stoll(integer);
    const char next = fraction.empty() ? '0' : fraction[0];
    const bool beyond_half =
        fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos;
    if (next > '5' || (next == '5' && (beyond_half || magnitude % 2 == 1))) ++magnitude;
    value = sign == "-" ? -magnitude : magnitude;
    return DecimalStatus::kOk;
}

TEST(RoundDecimalToInteger, AgreesWithRoundingTheWrittenOutNumber) {
    std::mt19937_64 random(20261213);
    const auto digits = [&random](std::size_t count) {
        std::string text;
        const auto zeros = random() % 10;  // how many tenths of the digits are zeros
        for (std::size_t d = 0; d < count; ++d) {
            text += random() % 10 < zeros ? '0' : static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string sign = random() % 3 == 0 ? "-" : random() % 5 == 0 ? "+" : "";
        const std::string integer = digits(random() % 21);
        const std::string fraction = digits(integer.empty() ? 1 + random() % 20 : random() % 21);
        const int exponent = random() % 3 == 0 ? static_cast<int>(random() % 41) - 20 : 0;
        std::string text = sign + integer;
        if (!fraction.empty() || random() % 2 == 0) text += "." + fraction;
        if (exponent != 0 || random() % 8 == 0) text += "e" + std::to_string(exponent);
        std::int64_t expected = 0;
        const DecimalStatus expected_status =
            RoundWrittenOut(sign, integer, fraction, exponent, expected);
        std::int64_t value = 0;
        ASSERT_EQ(RoundDecimalToInteger(text, value), expected_status) << text;
        if (expected_status == DecimalStatus::kOk) {
            ASSERT_EQ(value, expected) << text;
        }
    }
}

}  // namespace
}  // namespace korvex
