// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_loading.h"

#include <gtest/gtest.h>

#include <tuple>

#include "common/errors.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;

// Two samples of n = 2. In each entry the first text is the R0 and the second the lambda, as the
// reader test's checks of r0 and lambda show.
const std::vector<RecordSample> kSamples = {{{1, 2}, "1.5", "1.1"}, {{2, 2}, "0.5", "0.9"}};

// Loads the whole file with a NoProgress reporter. Only the condition correction is set in the
// options; every other option keeps its default.
RecordSet Read(const std::string& path, ConditionCorrection correction) {
    NoProgress quiet;
    return ReadRecordFile(path, {.correction = correction}, quiet);
}

// Each of the five accepted condition lines comes back exactly as written under every correction.
// A correction only replaces a line that is not accepted, as the next test shows.
TEST(ReadRecordFile, KeepsTheFiveConditionLinesWhateverTheCorrection) {
    TempDir dir;
    for (const char* condition :
         {"EffectBoot-Yes and KorvexMating-Yes", "EffectBoot-Yes and KorvexMating-No",
          "AllBoot-Yes and KorvexMating-Yes", "AllBoot-Yes and KorvexMating-No",
          "No condition for general bootstrap"}) {
        const std::string path = dir.Write("b.txt", RecordFileText(kSamples, condition));
        // ReadConditionLine gives the line as it stands in the file, without loading the samples.
        EXPECT_EQ(ReadConditionLine(path), condition);
        for (const auto correction : {ConditionCorrection::kNone, ConditionCorrection::kWithMating,
                                      ConditionCorrection::kWithoutMating}) {
            const RecordSet records = Read(path, correction);
            EXPECT_EQ(records.condition(), condition);
            EXPECT_EQ(records.path(), path);
            EXPECT_EQ(records.sample_count(), 2);
        }
    }
}

// A lowercase condition line is not accepted as it is. It loads only when the caller names a
// correction.
TEST(ReadRecordFile, AnOldConditionLineTakesTheCorrectionOrIsRefused) {
    TempDir dir;
    const std::string content = RecordFileText(kSamples, "allboot-yes and korvexmating-yes");
    const std::string path = dir.Write("old.txt", content);
    // The raw line fails IsAcceptedCondition, which is what makes the loader turn to the
    // correction.
    EXPECT_FALSE(IsAcceptedCondition(ReadConditionLine(path)));
    // correction, condition kept
    const std::pair<ConditionCorrection, const char*> kCases[] = {
        {ConditionCorrection::kWithMating, "EffectBoot-Yes and KorvexMating-Yes"},
        {ConditionCorrection::kWithoutMating, "EffectBoot-Yes and KorvexMating-No"},
    };
    // The kept condition comes from the correction, not from the old text. For example,
    // "allboot-yes and korvexmating-yes" read with kWithoutMating becomes "EffectBoot-Yes and
    // KorvexMating-No".
    for (const auto& [correction, kept] : kCases) {
        const RecordSet records = Read(path, correction);
        EXPECT_EQ(records.condition(), kept);
        EXPECT_EQ(records.sample_count(), 2);
    }
    // Without a correction the read must throw a ConditionLineError that quotes the old line. An
    // exception of any other type escapes the catch and fails the test.
    try {
        Read(path, ConditionCorrection::kNone);
        ADD_FAILURE() << "an old condition line was taken without a correction";
    } catch (const ConditionLineError& error) {
        EXPECT_NE(std::string(error.what()).find("\"allboot-yes and korvexmating-yes\""),
                  std::string::npos);
    }
    // A correction changes only the set in memory, never the bytes on disk.
    EXPECT_EQ(ReadFile(path), content);  // the file is never changed
}

TEST(ReadRecordFileHeader, GivesTheConditionLineOfARecordFileAndRefusesAnyOtherFile) {
    TempDir dir;
    // The first bytes of a PNG picture, zero bytes and all.
    constexpr char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x05\0\0\0\x03 \x08\x06";
    // sizeof counts the literal's closing zero, so one is taken off. The explicit length keeps the
    // embedded zero bytes, where a construction from the pointer alone would stop at the first of
    // them.
    const std::string png_start(kPng, sizeof kPng - 1);
    // Columns: file content, condition line, B, n (none: refused, with this in the message).
    const std::tuple<std::string, const char*, std::int32_t, std::int32_t, const char*> kCases[] = {
        {RecordFileText(kSamples), "AllBoot-Yes and KorvexMating-Yes", 2, 2, nullptr},
        {RecordFileText(kSamples, "allboot-yes"), "allboot-yes", 2, 2, nullptr},
        {"", nullptr, 0, 0, "the file ends before the first title line (byte 0)"},
        {png_start + std::string(200, '\x7f'), nullptr, 0, 0, "the file ends before"},
        {png_start + "\n\x01,\x02\n\x03\n\x04,5,6,7\n", nullptr, 0, 0,
         "the bootstrap sample size (n) is 0; it must lie between 1 and 72"},
        {"\"a\"\n\"b\"\n\"old line\"\n\"B\",2000003,\"n\",2\n", nullptr, 0, 0,
         "the number of bootstrap samples (B) is 2000003"},
    };
    // Each case either loads, and then must expect a condition, or throws ReadError, and then must
    // expect a refusal. The ASSERT_NE in each branch catches the outcome the case did not expect.
    // The header is returned even for a condition that is not accepted, such as "allboot-yes".
    for (const auto& [content, condition, samples, sample_size, refusal] : kCases) {
        const std::string path = dir.Write("file.txt", content);
        // Only the first 40 bytes are printed, escaped, so a failure names its case without
        // dumping the 200-byte tail.
        SCOPED_TRACE(::testing::PrintToString(content.substr(0, 40)));
        try {
            const RecordFileHeader header = ReadRecordFileHeader(path);
            ASSERT_NE(condition, nullptr) << "refused nothing";
            EXPECT_EQ(header.condition, condition);
            EXPECT_EQ(header.counts.samples, samples);
            EXPECT_EQ(header.counts.sample_size, sample_size);
        } catch (const ReadError& error) {
            ASSERT_NE(refusal, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(refusal), std::string::npos) << error.what();
        }
    }
}

TEST(ReadRecordFile, ProgressMayStopTheReading) {
    TempDir dir;
    // Enough samples for the reader to report its progress at least once.
    const std::string path = dir.Write("long.txt", RecordFileText(std::vector<RecordSample>(
                                                       70000, RecordSample{{1, 2}, "1.5", "1.1"})));
    // Cancels at its first report by returning false, and records which stage was being reported.
    class StopAtOnce final : public Progress {
      public:
        bool Advance(Stage stage, std::uint64_t, std::uint64_t) override {
            reported = stage;
            return false;
        }
        std::optional<Stage> reported;
    } stop;
    // The cancellation surfaces as a Cancelled exception, and the stage reported is the reading of
    // samples.
    EXPECT_THROW(ReadRecordFile(path, {}, stop), Cancelled);
    EXPECT_EQ(stop.reported, Stage::kReading);
}

}  // namespace
}  // namespace korvex
