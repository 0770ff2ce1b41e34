// SPDX-License-Identifier: GPL-3.0-or-later
// The reference reader against hand-written expectations, so that the
// differential test compares the program with something known to be right.

#include "reference/reference_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvex::reference {
namespace {

struct SplitCase {
    std::string bytes;
    std::vector<std::string> texts;
    std::vector<std::uint64_t> offsets;
};

// Each row gives the file bytes, the expected field texts, and the offset where each field begins.
TEST(ReferenceReaderTest, SplitsFieldsByTheRules) {
    // bytes | field texts | where each begins
    const SplitCase cases[] = {
        {"", {}, {}},
        {"a", {"a"}, {0}},
        {"a,b\r\nc\nd\re", {"a", "b", "c", "d", "e"}, {0, 2, 5, 7, 9}},
        {"a,", {"a", ""}, {0, 2}},
        {"a,  \t", {"a", ""}, {0, 5}},
        {"a\r\n", {"a"}, {0}},
        {"a\n\nb", {"a", "", "b"}, {0, 2, 3}},
        {"a\r\rb", {"a", "", "b"}, {0, 2, 3}},
        {"a\r\n\r\nb", {"a", "", "b"}, {0, 3, 5}},
        {" \t x y \t,z", {"x y", "z"}, {3, 9}},
        {"\"a,b\r\nc\",d", {"a,b\r\nc", "d"}, {0, 9}},
        {"\"a\" tail,b", {"a", "b"}, {0, 9}},
        {"\"open", {"open"}, {0}},
        {"\"\",,", {"", "", ""}, {0, 3, 4}},
        {"x\"y\",z", {"x\"y\"", "z"}, {0, 5}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> texts;
        std::vector<std::uint64_t> offsets;
        // Only text and offset are compared here; length is not.
        for (const Field& field : SplitFields(c.bytes)) {
            texts.push_back(field.text);
            offsets.push_back(field.offset);
        }
        EXPECT_EQ(texts, c.texts) << "bytes: " << c.bytes;
        EXPECT_EQ(offsets, c.offsets) << "bytes: " << c.bytes;
    }
}

TEST(ReferenceReaderTest, ReadsFloatingPointFields) {
    // text | status | value
    const struct {
        std::string text;
        NumberStatus status;
        double value;
    } cases[] = {
        {"1.5", NumberStatus::kOk, 1.5},
        {"-2E3", NumberStatus::kOk, -2000},
        {".5", NumberStatus::kOk, 0.5},
        {"5.", NumberStatus::kOk, 5},
        {"+7e-1", NumberStatus::kOk, 0.7},
        {"1e-400", NumberStatus::kOk, 0},
        {"4.9e-324", NumberStatus::kOk, 4.9e-324},
        {"1e400", NumberStatus::kOutOfRange, 0},
        {"-1E999", NumberStatus::kOutOfRange, 0},
        {"", NumberStatus::kNotANumber, 0},
        {".", NumberStatus::kNotANumber, 0},
        {"1e", NumberStatus::kNotANumber, 0},
        {"1e+", NumberStatus::kNotANumber, 0},
        {"12abc", NumberStatus::kNotANumber, 0},
        {"NaN", NumberStatus::kNotANumber, 0},
        {"inf", NumberStatus::kNotANumber, 0},
        {"0x10", NumberStatus::kNotANumber, 0},
        {"1 2", NumberStatus::kNotANumber, 0},
        {std::string(kMaxNumberBytes + 1, '1'), NumberStatus::kTooLong, 0},
    };
    for (const auto& c : cases) {
        // The value is preset to -1 so that each row shows whether ReadDouble wrote it; for
        // kNotANumber it must have written 0.
        double value = -1;
        EXPECT_EQ(ReadDouble(c.text, value), c.status) << c.text.substr(0, 20);
        // An out-of-range or too-long text leaves the value untouched, so there is nothing to
        // compare.
        if (c.status != NumberStatus::kOutOfRange && c.status != NumberStatus::kTooLong) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ReferenceReaderTest, RoundsIntegersHalfToEvenOnTheExactDecimal) {
    // text | status | value, for a 16-bit field
    const struct {
        std::string text;
        NumberStatus status;
        std::int64_t value;
    } cases[] = {
        {"7", NumberStatus::kOk, 7},
        {"2.5", NumberStatus::kOk, 2},
        {"3.5", NumberStatus::kOk, 4},
        {"-2.5", NumberStatus::kOk, -2},
        {"2.50000000000000000001", NumberStatus::kOk, 3},
        {"3.49999999999999999999", NumberStatus::kOk, 3},
        {"0.5", NumberStatus::kOk, 0},
        {"0.05e1", NumberStatus::kOk, 0},
        {"0.051e1", NumberStatus::kOk, 1},
        {"25e-1", NumberStatus::kOk, 2},
        {"1e4", NumberStatus::kOk, 10000},
        {"1e-999999999999", NumberStatus::kOk, 0},
        {"0e999999999999", NumberStatus::kOk, 0},
        {"32767.5", NumberStatus::kOutOfRange, 0},
        {"32767.4999", NumberStatus::kOk, 32767},
        {"-32768.5", NumberStatus::kOk, -32768},
        {"-32769", NumberStatus::kOutOfRange, 0},
        {"1e999", NumberStatus::kOutOfRange, 0},
        {"abc", NumberStatus::kNotANumber, 0},
    };
    for (const auto& c : cases) {
        std::int64_t value = -1;
        // The bounds are those of the int16 individuals that TakeInteger reads in ReadSamples.
        EXPECT_EQ(ReadInteger(c.text, -32768, 32767, value), c.status) << c.text;
        // Only kOutOfRange is skipped; "abc" must have stored 0, not left -1.
        if (c.status != NumberStatus::kOutOfRange) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ReferenceReaderTest, ReadsARecordFileAndNamesTheFailingField) {
    // B and n each follow their label, so this file declares two samples of two individuals.
    const std::string header = "t1\r\nt2\r\nc\r\nB,2,n,2\r\n";
    // Each sample row is a label, n positions, an R0 label and R0, then a lambda label and lambda.
    const std::string samples = "s1,1,2,R0,1.5,L,1.1\r\ns2,2,2,R0,2,L,1.2\r\n";
    const std::string trailer = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";
    const RecordLimits limits;

    const Record whole = ReadRecordFile(header + samples + trailer, limits);
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.condition, "c");
    EXPECT_EQ(whole.samples, 2);
    EXPECT_EQ(whole.sample_size, 2);
    EXPECT_EQ(whole.individuals, (std::vector<std::vector<std::int16_t>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(whole.r0, (std::vector<double>{1.5, 2}));

    // Only 3 of the 16 trailer fields are present, so the failure is reported at the end of the
    // file, after both samples were stored.
    const std::string cut = header + samples + "1,2,3";
    const Record short_file = ReadRecordFile(cut, limits);
    EXPECT_FALSE(short_file.ok);
    EXPECT_EQ(short_file.error_offset, cut.size());
    EXPECT_EQ(short_file.r0.size(), 2u);

    // 40000 is beyond the int16 range, so TakeInteger throws at the offset of that field.
    const std::string wide = header + "s1,1,40000,R0,1,L,1";
    const Record out_of_range = ReadRecordFile(wide, limits);
    EXPECT_FALSE(out_of_range.ok);
    EXPECT_EQ(out_of_range.error_offset, wide.find("40000"));

    // B = 2 exceeds most_samples = 1, so the error points at B's value: the first ",2," in the
    // header follows the B label, and one more byte lands on the "2".
    const Record too_many = ReadRecordFile(header + samples + trailer,
                                           RecordLimits{.most_individuals = 8, .most_samples = 1});
    EXPECT_FALSE(too_many.ok);
    EXPECT_EQ(too_many.error_offset, header.find(",2,") + 1);
}

}  // namespace
}  // namespace korvex::reference
