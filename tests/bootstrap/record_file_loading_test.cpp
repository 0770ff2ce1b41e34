// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_loading.h"

#include <gtest/gtest.h>

#include "bootstrap/condition_line.h"
#include "common/errors.h"
#include "support/record_files.h"
#include "support/scripted_screen.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::ScriptedScreen;
using testing::TempDir;

const std::vector<RecordSample> kSamples = {{{1, 2}, "1.5", "1.1"}, {{2, 2}, "0.5", "0.9"}};

TEST(ChooseAndReadRecordFile, AcceptsTheFiveConditionLinesWithoutAsking) {
    TempDir dir;
    for (const char* condition :
         {"EffectBoot-Yes and KorvexMating-Yes", "EffectBoot-Yes and KorvexMating-No",
          "AllBoot-Yes and KorvexMating-Yes", "AllBoot-Yes and KorvexMating-No",
          "No condition for general bootstrap"}) {
        RecordSet records;
        ScriptedScreen screen;
        screen.Choose(dir.Write("b.txt", RecordFileText(kSamples, condition)));
        ASSERT_TRUE(ChooseAndReadRecordFile(records, screen, true));
        EXPECT_EQ(records.condition(), condition);
        EXPECT_EQ(screen.boxes.size(), 1u);  // the open dialog only
        EXPECT_EQ(screen.boxes[0].title, kOpenRecordFileTitle);
    }
}

TEST(ChooseAndReadRecordFile, CorrectionDialogForOtherConditionLines) {
    TempDir dir;
    const std::string content = RecordFileText(kSamples, "allboot-yes and korvexmating-yes");
    const std::string path = dir.Write("old.txt", content);
    // answer, condition kept
    const std::pair<Answer, const char*> kAnswers[] = {
        {Answer::kYes, "EffectBoot-Yes and KorvexMating-Yes"},
        {Answer::kNo, "EffectBoot-Yes and KorvexMating-No"},
    };
    for (const auto& [answer, kept] : kAnswers) {
        RecordSet records;
        ScriptedScreen screen;
        screen.Choose(path).Press(answer);
        ASSERT_TRUE(ChooseAndReadRecordFile(records, screen, true));
        EXPECT_EQ(records.condition(), kept);
        EXPECT_EQ(records.sample_count(), 2);
        ASSERT_EQ(screen.boxes.size(), 2u);
        EXPECT_EQ(screen.boxes[1].title, kCorrectionTitle);
        EXPECT_EQ(screen.boxes[1].buttons, Buttons::kYesNoCancel);
        EXPECT_EQ(screen.boxes[1].icon, Icon::kNone);
        EXPECT_EQ(screen.boxes[1].text,
                  "You are using a file no. 11 from old version of KORVEX.\n"
                  "Modify the 3rd line of file no. 11 to one of followings:\n"
                  "If you selecteced \"Effective only\" and thi is a two-sex population, use the "
                  "1st one.\n"
                  "If you selecteced \"Effective only\" and this is a female-only population, use "
                  "the 2nd one.\n"
                  "    1. \"EffectBoot-Yes and KorvexMating-Yes\" \n"
                  "    2. \"EffectBoot-Yes and KorvexMating-No\" \n"
                  "    3. \"AllBoot-Yes and KorvexMating-Yes\" \n"
                  "    4. \"AllBoot-Yes and KorvexMating-No\" \n"
                  "Click \"Yes\" to use 1. \"EffectBoot-Yes and KorvexMating-Yes\" now.\n"
                  "Click \"No\" to use 2. \"EffectBoot-Yes and KorvexMating-No\" now.\n"
                  "Click \"Cancel\" to end. You can edit the 3rd line and re-run KORVEX.\n");
    }
    RecordSet records;
    ScriptedScreen screen;
    screen.Choose(path).Press(Answer::kCancel);
    EXPECT_THROW(ChooseAndReadRecordFile(records, screen, true), ProgramEndRequest);
    EXPECT_EQ(records.sample_count(), 0);
    EXPECT_EQ(ReadFile(path), content);  // the file is never changed
}

TEST(ChooseAndReadRecordFile, ShowsThePathOnlyWhenAsked) {
    TempDir dir;
    const std::string path = dir.Write("b.txt", RecordFileText(kSamples));
    for (const bool show_path : {true, false}) {
        RecordSet records;
        ScriptedScreen screen;
        screen.Choose(path);
        ASSERT_TRUE(ChooseAndReadRecordFile(records, screen, show_path));
        EXPECT_EQ(records.path(), path);
        const std::vector<std::string> shown = {"path text=" + path};
        EXPECT_EQ(screen.events, show_path ? shown : std::vector<std::string>{});
    }
}

TEST(ChooseAndReadRecordFile, CancelledDialogRereadsTheLastFileOrReturns) {
    TempDir dir;
    RecordSet records;
    ScriptedScreen screen;
    screen.CancelOpen();
    EXPECT_FALSE(ChooseAndReadRecordFile(records, screen, true));
    EXPECT_EQ(records.path(), "");
    EXPECT_TRUE(screen.events.empty());

    const std::string path = dir.Write("b.txt", RecordFileText(kSamples));
    screen.Choose(path).CancelOpen();
    ASSERT_TRUE(ChooseAndReadRecordFile(records, screen, true));
    records.Resize(0, 1);
    ASSERT_TRUE(ChooseAndReadRecordFile(records, screen, true));  // cancelled: the kept path again
    EXPECT_EQ(records.sample_count(), 2);
    EXPECT_EQ(records.path(), path);
}

}  // namespace
}  // namespace korvex
