// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>

#include "common/errors.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;
using testing::TrailerText;

// Reads a whole file the way the A5 run does; returns the error text, or ""
// when it loaded.
std::string Load(const std::string& path, RecordSet& records, RecordLimits limits = {}) {
    // Calls the reader in the order it requires: condition, counts, every sample from 1 to B, then
    // the trailer. The RecordSet is filled in place, so after a throw it keeps whatever was stored
    // before it; ASampleWhoseRatesCannotBeReadKeepsItsRow relies on this.
    try {
        RecordFileReader file(path, limits);
        records.set_condition(file.ReadCondition());
        file.ReadCounts(records);
        // Samples are numbered from 1. ReadCounts has already set sample_count from B.
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
        file.ReadTrailer();
        return "";
    } catch (const ReadError& error) {
        return error.what();
    }
}

// Three samples of n = 3. The first text of each is the R0 and the second the lambda.
const std::vector<RecordSample> kThreeSamples = {
    {{1, 2, 3}, "1.5", "1.1"},
    {{3, 3, 1}, "0", "0.9"},
    {{2, 2, 2}, "2.25", "1.2"},
};

TEST(RecordFileReader, LoadsEveryValueIntoItsSlot) {
    TempDir dir;
    RecordSet records;
    ASSERT_EQ(Load(dir.Write("b.txt", RecordFileText(kThreeSamples)), records), "");
    EXPECT_EQ(records.condition(), "AllBoot-Yes and KorvexMating-Yes");
    EXPECT_EQ(records.sample_count(), 3);
    EXPECT_EQ(records.sample_size(), 3);
    // individual(s, p) takes the sample, then the position, both counted from 1. Sample 2 is {3,
    // 3, 1}, so position 1 holds 3 and position 3 holds 1.
    EXPECT_EQ(records.individual(2, 1), 3);
    EXPECT_EQ(records.individual(2, 3), 1);
    EXPECT_EQ(records.r0(3), 2.25);
    EXPECT_EQ(records.lambda(2), 0.9);
    // Index 0 lies outside the 1-based range and reads as 0 rather than failing.
    EXPECT_EQ(records.r0(0), 0);
    EXPECT_EQ(records.individual(0, 1), 0);
}

TEST(RecordFileReader, LayoutOfFieldsOverLinesDoesNotMatter) {
    TempDir dir;
    std::string one_per_line = RecordFileText(kThreeSamples);
    // Every comma becomes a newline, those in the header and trailer included. The reader must
    // treat either one as a field separator.
    for (std::size_t i = 0; (i = one_per_line.find(',', i)) != std::string::npos;) {
        one_per_line.replace(i, 1, "\n");
    }
    RecordSet a;
    RecordSet b;
    ASSERT_EQ(Load(dir.Write("a.txt", RecordFileText(kThreeSamples)), a), "");
    ASSERT_EQ(Load(dir.Write("b.txt", one_per_line), b), "");
    for (std::int32_t s = 1; s <= 3; ++s) {
        for (std::int32_t p = 1; p <= 3; ++p) EXPECT_EQ(a.individual(s, p), b.individual(s, p));
        EXPECT_EQ(a.r0(s), b.r0(s));
        EXPECT_EQ(a.lambda(s), b.lambda(s));
    }
}

// A file of 1000 samples of n = 4 is loaded first, then one of 3 samples of n = 3, into the same
// set.
TEST(RecordFileReader, ASmallerFileReadIntoTheSameSetLeavesNothingOfTheEarlierOne) {
    TempDir dir;
    std::vector<RecordSample> many(1000, RecordSample{{4, 4, 4, 4}, "3", "1.3"});
    RecordSet records;
    ASSERT_EQ(Load(dir.Write("many.txt", RecordFileText(many)), records), "");
    ASSERT_EQ(Load(dir.Write("few.txt", RecordFileText(kThreeSamples)), records), "");
    EXPECT_EQ(records.sample_count(), 3);
    EXPECT_EQ(records.sample_size(), 3);
    // The whole buffer, sized for the largest n, is compared. Position 4 must therefore read 0 and
    // not the earlier 4.
    std::array<std::uint8_t, RecordLimits::kMostIndividuals> held{};
    records.HeldIndividuals(1, held.data());
    const std::array<std::uint8_t, RecordLimits::kMostIndividuals> expected = {1, 2, 3};
    EXPECT_EQ(held, expected);  // position 4 of the earlier file is gone
    EXPECT_EQ(records.r0(3), 2.25);
}

TEST(RecordFileReader, NoSamplesIsAValidFile) {
    TempDir dir;
    RecordSet records;
    // The third argument sets n. With B = 0 the set still takes n = 5 from the header.
    ASSERT_EQ(Load(dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-No", 5)),
                   records),
              "");
    EXPECT_EQ(records.sample_count(), 0);
    EXPECT_EQ(records.sample_size(), 5);
}

// what the file holds, what the error must say
struct BadFileCase {
    std::string content;
    std::vector<std::string> message_parts;
};

// Writes the two title lines, the condition line and the B/n line with CRLF endings. B and n go in
// as raw text, so malformed and out-of-range numbers can be written.
std::string Header(const std::string& b, const std::string& n) {
    return "\"t\"\r\n\"t\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n\"B\"," + b + ",\"n\"," + n +
           "\r\n";
}

// The offset is counted from 0. For the 40000 case: 46 bytes of title and condition lines, 13 of
// the B/n line and 7 of "s1",1, put the value at byte 66.
const BadFileCase kBadFiles[] = {
    {Header("-1", "3") + TrailerText(),
     {"number of bootstrap samples (B) is -1", "between 0 and 2000002"}},
    {Header("2000003", "3"), {"number of bootstrap samples (B) is 2000003"}},
    {Header("1", "0"), {"bootstrap sample size (n) is 0", "between 1 and 72"}},
    {Header("0", "73") + TrailerText(), {"bootstrap sample size (n) is 73"}},
    {Header("1", "1E999"), {"bootstrap sample size (n)", "1E999", "out of range"}},
    {Header("1", "3") + "\"s1\",1,40000,3,\"R0\",1,\"l\",1\r\n" + TrailerText(),
     {"individual at position 2 of sample 1", "40000", "byte 66"}},
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\",1E999,\"l\",1\r\n" + TrailerText(),
     {"R0 of sample 1", "1E999"}},
    {Header("2", "3") + "\"s1\",1,2,3,\"R0\",1,\"l\",1\r\n" + TrailerText(),
     {"ends before trailer field 9 of 16"}},  // sample 2 takes 8 trailer fields
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\",1,\"l\",1\r\n", {"ends before trailer field 1 of 16"}},
    {"\"t\"\r\n\"t\"\r\n", {"ends before the condition line"}},
    // A "," at the very end promises one more, empty, field: the rate after a
    // label cut there reads as 0, and the file ends before the next field.
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\",", {"ends before the lambda label of sample 1"}},
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\"", {"ends before the R0 of sample 1"}},
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\",1,\"lambda\",", {"ends before trailer field 1 of 16"}},
    {Header("1", "3") + "\"s1\",1,2,3,\"R0\",1,\"lambda\"", {"ends before the lambda of sample 1"}},
};

// Besides its own parts, every message must name the file's path.
TEST(RecordFileReader, ImpossibleOrShortFilesNameTheFieldAndValue) {
    TempDir dir;
    for (const auto& c : kBadFiles) {
        RecordSet records;
        const std::string path = dir.Write("bad.txt", c.content);
        const std::string message = Load(path, records);
        // The same path is written for every case, and each message must hold it.
        EXPECT_NE(message.find(path), std::string::npos) << message;
        for (const auto& part : c.message_parts) {
            EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
        }
    }
}

TEST(RecordFileReader, ASampleWhoseRatesCannotBeReadKeepsItsRow) {
    // The row is stored after the rates are read, and before a failure to
    // read them is reported: the record set holds it either way.
    const std::string kRow = Header("1", "3") + "\"s1\",1,2,3,";
    const std::string kAfterTheRow[] = {
        "\"R0\",1E999,\"l\",1\r\n",  // an R0 out of range
        "\"R0\"",                    // the file ends before the R0
        "\"R0\",1",                  // before the lambda label
        "\"R0\",1,\"lambda\"",       // before the lambda
    };
    TempDir dir;
    for (const std::string& after : kAfterTheRow) {
        RecordSet records;
        EXPECT_NE(Load(dir.Write("cut.txt", kRow + after), records), "") << after;
        EXPECT_EQ(records.individual(1, 1), 1) << after;
        EXPECT_EQ(records.individual(1, 3), 3) << after;
    }
}

// RecordLimits{3, 2} sets 3 individuals and 2 samples, in that order. The file's n = 3 passes, but
// B = 3 exceeds 2.
TEST(RecordFileReader, LoweredLimitsAreEnforcedTheSameWay) {
    TempDir dir;
    RecordSet records;
    const std::string message =
        Load(dir.Write("b.txt", RecordFileText(kThreeSamples)), records, RecordLimits{3, 2});
    EXPECT_NE(message.find("(B) is 3; it must lie between 0 and 2"), std::string::npos) << message;
}

// A missing file gives the system's error text, and a directory is called a folder. Under POSIX,
// opening a FIFO for reading blocks until a writer appears, so the check by file type must come
// before any read or the test would hang.
TEST(RecordFileReader, ReadsRegularFilesOnly) {
    TempDir dir;
    RecordSet records;
    EXPECT_NE(
        Load((dir.path() / "missing.txt").string(), records).find("No such file or directory"),
        std::string::npos);
    EXPECT_NE(Load(dir.path().string(), records).find("folder"), std::string::npos);
    const std::string fifo = (dir.path() / "fifo").string();
    // A FIFO that only the owner can read and write.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(Load(fifo, records).find("not a regular file"), std::string::npos);  // and no hang
}

}  // namespace
}  // namespace korvex
