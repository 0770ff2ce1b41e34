// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_loading.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;

const std::vector<RecordSample> kSamples = {{{1, 2}, "1.5", "1.1"}, {{2, 2}, "0.5", "0.9"}};

RecordSet Read(const std::string& path, ConditionCorrection correction) {
    NoProgress quiet;
    return ReadRecordFile(path, {.correction = correction}, quiet);
}

TEST(ReadRecordFile, KeepsTheFiveConditionLinesWhateverTheCorrection) {
    TempDir dir;
    for (const char* condition :
         {"EffectBoot-Yes and KorvexMating-Yes", "EffectBoot-Yes and KorvexMating-No",
          "AllBoot-Yes and KorvexMating-Yes", "AllBoot-Yes and KorvexMating-No",
          "No condition for general bootstrap"}) {
        const std::string path = dir.Write("b.txt", RecordFileText(kSamples, condition));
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

TEST(ReadRecordFile, AnOldConditionLineTakesTheCorrectionOrIsRefused) {
    TempDir dir;
    const std::string content = RecordFileText(kSamples, "allboot-yes and korvexmating-yes");
    const std::string path = dir.Write("old.txt", content);
    EXPECT_FALSE(IsAcceptedCondition(ReadConditionLine(path)));
    // correction, condition kept
    const std::pair<ConditionCorrection, const char*> kCases[] = {
        {ConditionCorrection::kWithMating, "EffectBoot-Yes and KorvexMating-Yes"},
        {ConditionCorrection::kWithoutMating, "EffectBoot-Yes and KorvexMating-No"},
    };
    for (const auto& [correction, kept] : kCases) {
        const RecordSet records = Read(path, correction);
        EXPECT_EQ(records.condition(), kept);
        EXPECT_EQ(records.sample_count(), 2);
    }
    try {
        Read(path, ConditionCorrection::kNone);
        ADD_FAILURE() << "an old condition line was taken without a correction";
    } catch (const ConditionLineError& error) {
        EXPECT_NE(std::string(error.what()).find("\"allboot-yes and korvexmating-yes\""),
                  std::string::npos);
    }
    EXPECT_EQ(ReadFile(path), content);  // the file is never changed
}

TEST(ReadRecordFile, ProgressMayStopTheReading) {
    TempDir dir;
    // Enough samples for the reader to tell its progress at least once.
    const std::string path = dir.Write("long.txt", RecordFileText(std::vector<RecordSample>(
                                                       70000, RecordSample{{1, 2}, "1.5", "1.1"})));
    class StopAtOnce final : public Progress {
      public:
        bool Advance(Stage stage, std::uint64_t, std::uint64_t) override {
            told = stage;
            return false;
        }
        std::optional<Stage> told;
    } stop;
    EXPECT_THROW(ReadRecordFile(path, {}, stop), Cancelled);
    EXPECT_EQ(stop.told, Stage::kReading);
}

}  // namespace
}  // namespace korvex
