// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/field_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/test_files.h"

namespace korvex {
namespace {

using testing::TempDir;

// Runs every case with a tiny buffer too, so that fields, quotes and CR LF
// pairs straddle the refills, and with every row kernel the processor runs.
class FieldReaderTest : public ::testing::TestWithParam<std::tuple<std::size_t, const RowKernel*>> {
  protected:
    FieldReader& Open(const std::string& content) {
        reader_.reset();
        file_.emplace(dir_.Write("fields", content));
        reader_.emplace(*file_, std::get<0>(GetParam()), 0, *std::get<1>(GetParam()));
        return *reader_;
    }
    std::vector<std::string> AllFields(const std::string& content) {
        FieldReader& reader = Open(content);
        std::vector<std::string> fields;
        Field field;
        while (reader.Next(field) == FieldStatus::kOk) fields.emplace_back(field.text);
        return fields;
    }
    TempDir dir_;
    std::optional<ReadOnlyFile> file_;
    std::optional<FieldReader> reader_;
};

// file content, the fields read
struct SplitCase {
    std::string content;
    std::vector<std::string> fields;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {"a,b\r\nc", {"a", "b", "c"}},
    {"a\nb\rc\r\n", {"a", "b", "c"}},    // LF, CR and CR LF each end a line
    {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // an empty line is one empty field
    {"\r\r\n", {"", ""}},
    {"a,,b", {"a", "", "b"}},
    {"a,", {"a", ""}},                 // a final comma promises a field
    {"  a  ,\t b\t\r\n", {"a", "b"}},  // blanks around a field are dropped
    {"a b,c", {"a b", "c"}},
    {"\"x,y\"z,w", {"x,y", "w"}},  // text after the closing quote is dropped
    {" \"two\r\nlines\" ,n", {"two\r\nlines", "n"}},
    {"\"\",\"\"", {"", ""}},
    {"\"unterminated, to the end", {"unterminated, to the end"}},
    {"ab\"c\",d", {"ab\"c\"", "d"}},  // a quote inside a field is plain text
    {std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}},
};

TEST_P(FieldReaderTest, SplitsFields) {
    for (const auto& c : kSplitCases) EXPECT_EQ(AllFields(c.content), c.fields) << c.content;
}

// The same rules where many bytes follow each field, as in the lines of a
// record file: there fields are taken a window of bytes at a time.
const SplitCase kWindowSplitCases[] = {
    {"\"label\",x", {"label", "x"}},
    {"\"label\" tail,x", {"label", "x"}},
    {"\"la,b\r\nel\"\r\nx", {"la,b\r\nel", "x"}},
    {" 1.5 ,x", {"1.5", "x"}},
    {"1.5\t,x", {"1.5", "x"}},
    {"a\"b\",x", {"a\"b\"", "x"}},
    {",,x", {"", "", "x"}},
    {"a\r\n\r\n\"q\"\rx", {"a", "", "q", "x"}},
    {"\"" + std::string(70, 'q') + "\",x", {std::string(70, 'q'), "x"}},
    {std::string(70, 'u') + ",x", {std::string(70, 'u'), "x"}},
};

TEST_P(FieldReaderTest, SplitsFieldsWithinLongLines) {
    const std::string tail(100, 't');
    for (const auto& c : kWindowSplitCases) {
        std::vector<std::string> fields{"p"};  // the first field fills the buffer
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        fields.push_back(tail);
        EXPECT_EQ(AllFields("p," + c.content + "," + tail), fields) << c.content;
    }
}

TEST_P(FieldReaderTest, ReportsWhereEachFieldBegins) {
    FieldReader& reader = Open("ab, \"cd\"\r\n7,");
    Field field;
    std::vector<std::uint64_t> offsets;
    while (reader.Next(field) == FieldStatus::kOk) offsets.push_back(field.offset);
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, 4, 10, 12}));
}

// field text, status, value read as a 16-bit integer
struct Int16Case {
    const char* text;
    FieldStatus status;
    std::int16_t value;
};

const Int16Case kInt16Cases[] = {
    {"12", FieldStatus::kOk, 12},
    {" 7 ", FieldStatus::kOk, 7},
    {"\"5\"", FieldStatus::kOk, 5},
    {"32767", FieldStatus::kOk, 32767},
    {"-32768", FieldStatus::kOk, -32768},
    {"32768", FieldStatus::kOutOfRange, 0},
    {"-32769", FieldStatus::kOutOfRange, 0},
    {"123456789012", FieldStatus::kOutOfRange, 0},
    {"2.5", FieldStatus::kOk, 2},  // halves go to the even neighbour
    {"3.5", FieldStatus::kOk, 4},
    {"1e2", FieldStatus::kOk, 100},
    {"12abc", FieldStatus::kNotANumber, 0},
    {"NaN", FieldStatus::kNotANumber, 0},
    {"Inf", FieldStatus::kNotANumber, 0},
    {"0x1A", FieldStatus::kNotANumber, 0},
    {"", FieldStatus::kNotANumber, 0},
    {"1E999", FieldStatus::kOutOfRange, 0},
};

TEST_P(FieldReaderTest, ReadsSixteenBitIntegers) {
    for (const auto& c : kInt16Cases) {
        FieldReader& reader = Open(std::string(c.text) + ",9\r\n");
        std::int16_t value = -1;
        EXPECT_EQ(reader.NextInt(value), c.status) << c.text;
        if (c.status != FieldStatus::kOutOfRange) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(reader.NextInt(value), FieldStatus::kOk) << c.text;  // the next field
            EXPECT_EQ(value, 9) << c.text;
        }
    }
}

TEST_P(FieldReaderTest, RowsOfIndividualsTakeEveryShapeOfNumber) {
    // A long run of zeros, a number too large, text, a quoted number, a line
    // end: each within a row, with the fields around it read right.
    const std::string zeros(100, '0');
    FieldReader& reader = Open("1,22," + zeros + "7,\"4\",x,5\r\n6,40000,8\r\n");
    std::int16_t row[8] = {};
    std::int32_t read = 0;
    EXPECT_EQ(reader.NextInt16Row(row, 7, read), FieldStatus::kOk);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(std::vector<std::int16_t>(row, row + 7),
              (std::vector<std::int16_t>{1, 22, 7, 4, 0, 5, 6}));
    EXPECT_EQ(reader.NextInt16Row(row, 2, read), FieldStatus::kOutOfRange);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(reader.last_text(), "40000");
}

// file content, how many numbers the row asks for, the status, the numbers
// read, and the next field after the row. Unless the row meets the end of the
// file, more fields follow the content, so that the row lies within the fast
// window.
struct RowCase {
    std::string content;
    std::int32_t count;
    FieldStatus status;
    std::vector<std::int16_t> values;
    std::string next;
};

const RowCase kRowCases[] = {
    // One, two and more digits up to the largest 16-bit value, then past it.
    {"7,42,305,4096,32767,x", 5, FieldStatus::kOk, {7, 42, 305, 4096, 32767}, "x"},
    {"1,32768,2,x", 3, FieldStatus::kOutOfRange, {1}, "2"},
    {"1,99999999999,2,x", 3, FieldStatus::kOutOfRange, {1}, "2"},
    // Leading zeros, within the fast window and far beyond it.
    {"00032767,007,0,x", 3, FieldStatus::kOk, {32767, 7, 0}, "x"},
    {std::string(40, '0') + "5,6,x", 2, FieldStatus::kOk, {5, 6}, "x"},
    // The row stops at its count, even in the middle of a run of numbers.
    {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", 3, FieldStatus::kOk, {1, 2, 3}, "4"},
    {"9,8,x", 0, FieldStatus::kOk, {}, "9"},
    // Shapes the fast loop leaves to the full reading, each mid-row.
    {"1,-3,2.5,3.5,1e2, 4 ,\"5\",,z,6,x",
     10,
     FieldStatus::kOk,
     {1, -3, 2, 4, 100, 4, 5, 0, 0, 6},
     "x"},
    // Where a vector kernel's block of 16 or 32 bytes stops: an empty field
    // first, digits run into text, a third digit across the block's end,
    // a two-digit number cut by it, a row that ends inside a block.
    {",5,x", 2, FieldStatus::kOk, {0, 5}, "x"},
    {"1,2,,3,x", 4, FieldStatus::kOk, {1, 2, 0, 3}, "x"},
    {"12a,3,x", 2, FieldStatus::kOk, {0, 3}, "x"},
    {"1,2,3,4,5,6,7,123,4,x", 9, FieldStatus::kOk, {1, 2, 3, 4, 5, 6, 7, 123, 4}, "x"},
    {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,123,4,x",
     17,
     FieldStatus::kOk,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 123, 4},
     "x"},
    {"1,2,3,4,5,6,7,89,10,x", 9, FieldStatus::kOk, {1, 2, 3, 4, 5, 6, 7, 89, 10}, "x"},
    {"10,20,30,40,50,60,70,80,90,11,x",
     10,
     FieldStatus::kOk,
     {10, 20, 30, 40, 50, 60, 70, 80, 90, 11},
     "x"},
    {"1,2,3,4,5,6,7,8,9,10,11,12\r\n13,x",
     13,
     FieldStatus::kOk,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
     "x"},
    {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22",
     11,
     FieldStatus::kOk,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     "12"},
    // A row that runs over line ends, and one cut short by the end of file.
    {"1,2\r\n3,4\n5,6\r7,8,x", 8, FieldStatus::kOk, {1, 2, 3, 4, 5, 6, 7, 8}, "x"},
    {"1,2", 3, FieldStatus::kEndOfFile, {1, 2}, ""},
};

TEST_P(FieldReaderTest, RowsStopAtTheirCountAndAtTheFirstFailure) {
    std::string following = ",y";
    for (int i = 0; i < 40; ++i) following += ",0";
    for (const auto& c : kRowCases) {
        const std::string more = c.status == FieldStatus::kEndOfFile ? "" : following;
        FieldReader& reader = Open(c.content + more);
        std::vector<std::int16_t> row(c.values.size() + 2, -1);
        std::int32_t read = -1;
        EXPECT_EQ(reader.NextInt16Row(row.data(), c.count, read), c.status) << c.content;
        ASSERT_EQ(read, static_cast<std::int32_t>(c.values.size())) << c.content;
        row.resize(c.values.size());
        EXPECT_EQ(row, c.values) << c.content;
        Field field;
        reader.Next(field);
        EXPECT_EQ(field.text, c.next) << c.content;
    }
}

// Many rows of numbers in every shape an individual number takes, against the
// numbers written: with the small buffer, fields fall on every position
// around the end of the buffered bytes and of the fast window.
TEST_P(FieldReaderTest, RowsAgreeWithTheNumbersWritten) {
    constexpr std::int32_t kIndividuals = 72;
    std::mt19937 random(20261214);
    std::vector<std::int16_t> written;
    std::string content;
    for (int sample = 0; sample < 300; ++sample) {
        content += "\"Bootstrap sample no. " + std::to_string(sample + 1) + "\"";
        for (std::int32_t i = 0; i < kIndividuals; ++i) {
            constexpr std::uint32_t kLimits[] = {10, 100, 1000, 10000, 32768};
            const auto value = static_cast<std::int16_t>(random() % kLimits[random() % 5]);
            std::string text = std::to_string(value);
            switch (random() % 16) {
                case 0:
                    text = std::string(random() % 12, '0') + text;
                    break;
                case 1:
                    text = " " + text + "  ";
                    break;
                case 2:
                    text = "\"" + text + "\"";
                    break;
                default:
                    break;
            }
            written.push_back(value);
            content += "," + text;
        }
        content += ",\"R0\",1.5\r\n";
    }
    FieldReader& reader = Open(content);
    std::vector<std::int16_t> row(kIndividuals);
    for (int sample = 0; sample < 300; ++sample) {
        ASSERT_EQ(reader.Skip(), FieldStatus::kOk);
        std::int32_t read = 0;
        ASSERT_EQ(reader.NextInt16Row(row.data(), kIndividuals, read), FieldStatus::kOk);
        ASSERT_EQ(read, kIndividuals);
        const auto first = written.begin() + sample * kIndividuals;
        ASSERT_EQ(row, std::vector<std::int16_t>(first, first + kIndividuals))
            << "sample " << sample;
        ASSERT_EQ(reader.Skip(), FieldStatus::kOk);
        double r0 = 0;
        ASSERT_EQ(reader.NextDouble(r0), FieldStatus::kOk);
        ASSERT_EQ(r0, 1.5);
    }
    EXPECT_EQ(reader.Skip(), FieldStatus::kEndOfFile);
}

// field text, status, value read as a double
struct DoubleCase {
    const char* text;
    FieldStatus status;
    double value;
};

const DoubleCase kDoubleCases[] = {
    {"1.5", FieldStatus::kOk, 1.5},
    {"+2", FieldStatus::kOk, 2},
    {".5", FieldStatus::kOk, 0.5},
    {"5.", FieldStatus::kOk, 5},
    {"1.23456789012346E-05", FieldStatus::kOk, 1.23456789012346e-05},
    {"0.1", FieldStatus::kOk, 0.1},
    {"1E-999", FieldStatus::kOk, 0},
    {"1E999", FieldStatus::kOutOfRange, 0},
    {"-1E400", FieldStatus::kOutOfRange, 0},
    {"nan", FieldStatus::kNotANumber, 0},
    {"inf", FieldStatus::kNotANumber, 0},
    {"infinity", FieldStatus::kNotANumber, 0},
    {"1.5x", FieldStatus::kNotANumber, 0},
    {"1,5", FieldStatus::kOk, 1},  // the comma separates two fields
};

TEST_P(FieldReaderTest, ReadsDoubles) {
    for (const auto& c : kDoubleCases) {
        FieldReader& reader = Open(std::string(c.text) + "\r\n");
        double value = -1;
        EXPECT_EQ(reader.NextDouble(value), c.status) << c.text;
        if (c.status != FieldStatus::kOutOfRange) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    FieldReader& reader = Open("-0\r\n");
    double zero = 1;
    EXPECT_EQ(reader.NextDouble(zero), FieldStatus::kOk);
    EXPECT_TRUE(std::signbit(zero));
}

TEST_P(FieldReaderTest, OverlongFieldsAreCutNotHeld) {
    const std::string huge(3 * FieldReader::kMaxFieldBytes, '7');
    FieldReader& reader = Open("\"" + huge + "\"," + huge + ",1\r\n");
    Field field;
    ASSERT_EQ(reader.Next(field), FieldStatus::kOk);
    EXPECT_TRUE(field.truncated);
    EXPECT_EQ(field.text.size(), FieldReader::kMaxFieldBytes);
    double value = 0;
    EXPECT_EQ(reader.NextDouble(value), FieldStatus::kTooLong);
    std::int16_t last = 0;
    EXPECT_EQ(reader.NextInt(last), FieldStatus::kOk);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(reader.Next(field), FieldStatus::kEndOfFile);
}

INSTANTIATE_TEST_SUITE_P(BufferSizesAndKernels, FieldReaderTest,
                         ::testing::Combine(::testing::Values(64, 1 << 20),
                                            ::testing::ValuesIn(RunnableRowKernels())),
                         [](const ::testing::TestParamInfo<FieldReaderTest::ParamType>& test) {
                             std::string name = std::to_string(std::get<0>(test.param)) + "_";
                             for (const char c : std::string_view(std::get<1>(test.param)->name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace korvex
