// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/record_set.h"

// A slow reader of the bootstrap record file, written straight from the
// field rules one character at a time, with nothing shared with the fast
// reader. The tests and the fuzzers compare the two.
namespace korvex::reference {

// One field of the file.
struct Field {
    std::string text;          // without the blanks around it and without quotes
    std::uint64_t offset = 0;  // where it begins, after the blanks in front
    // Its length as it stands in the file: from its first character to its
    // separator (blanks behind it included), or between its quotes. A number
    // may be at most kMaxNumberBytes long.
    std::size_t length = 0;
};

// Every field of the file, in order. A "," at the very end promises one more,
// empty, field at the end of the file.
std::vector<Field> SplitFields(std::string_view bytes);

// How a numeric field reads.
enum class NumberStatus {
    kOk,          // the value is stored
    kNotANumber,  // the text is not wholly a decimal number; reads as 0
    kOutOfRange,  // the value does not fit its type
    kTooLong,     // the text is longer than any number can be
};

inline constexpr std::size_t kMaxNumberBytes = std::size_t{1} << 20;

// Whether text is wholly a decimal number: [+-] digits [. digits] [(E|e) [+-] digits],
// with at least one digit before the exponent.
bool IsDecimalNumber(std::string_view text);

NumberStatus ReadDouble(std::string_view text, double& value);
// The exact decimal value rounded half to even, then checked against low..high.
NumberStatus ReadInteger(std::string_view text, std::int64_t low, std::int64_t high,
                         std::int64_t& value);
// The same for a field, whose length in the file counts.
NumberStatus ReadDouble(const Field& field, double& value);
NumberStatus ReadInteger(const Field& field, std::int64_t low, std::int64_t high,
                         std::int64_t& value);

// What a whole record file reads as.
struct Record {
    bool ok = false;
    std::string condition;
    bool counts_read = false;
    std::int32_t samples = 0;      // B
    std::int32_t sample_size = 0;  // n
    // Complete samples, in order: n individuals, then R0 and lambda.
    std::vector<std::vector<std::int16_t>> individuals;
    std::vector<double> r0;
    std::vector<double> lambda;
    std::uint64_t error_offset =
        0;              // where the failing field begins (the end of the file if it is missing)
    std::string error;  // what failed
};

Record ReadRecordFile(std::string_view bytes, const RecordLimits& limits);

}  // namespace korvex::reference
