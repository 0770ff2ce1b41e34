// SPDX-License-Identifier: GPL-3.0-or-later
// The record file as input: never changed by a run, never a hang on a FIFO
// or a folder, and no crash when it changes size while it is read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "bootstrap/record_file_reader.h"
#include "common/errors.h"
#include "faults/fault_support.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

TEST(InputFaultsTest, TheRecordFileIsUnchangedAfterEveryKindOfRun) {
    const std::string whole = SameR0Record(6, 3);
    const std::string old_condition =
        RecordFileText({{{1, 2, 2}}, {{3, 3, 3}}}, "allboot-yes and korvexmating-yes");
    // file | correction answer | how the run ends (nullopt: completed)
    const struct {
        std::string name;
        std::string text;
        Answer correction;
        std::optional<int> ended;
    } cases[] = {
        {"completed", whole, Answer::kYes, std::nullopt},
        {"corrected with No", old_condition, Answer::kNo, std::nullopt},
        {"cancelled at the correction", old_condition, Answer::kCancel, 0},
        {"cut short", whole.substr(0, whole.size() / 2), Answer::kYes, 1},
        {"individual beyond n", RecordFileText({{{1, 9}}, {{2, 2}}}), Answer::kYes, 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("record.txt", c.text);
        const auto modified = fs::last_write_time(path);
        const std::uint64_t before = Checksum(path);
        A5Run run;
        RunA5(run, path, "1.5", c.correction);
        EXPECT_EQ(run.screen.ended, c.ended) << c.name;
        EXPECT_EQ(Checksum(path), before) << c.name;
        EXPECT_EQ(fs::last_write_time(path), modified) << c.name;
    }
}

TEST(InputFaultsTest, AFifoOrAFolderChosenAsInputIsAClearErrorWithoutAHang) {
    TempDir dir;
    const fs::path fifo = dir.path() / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir.path() / "folder.txt";
    fs::create_directory(folder);
    // input | what the error says
    const std::pair<fs::path, std::string> cases[] = {
        {fifo, "it is not a regular file"},
        {folder, "it is a folder, not a file"},
    };
    for (const auto& [input, reason] : cases) {
        const Watchdog watchdog(seconds(20), "the run on " + input.string());
        A5Run run;
        RunA5(run, input.string(), "1.5");
        ASSERT_EQ(run.screen.ended, 1) << input;
        const std::string& text = run.screen.boxes.back().text;
        EXPECT_NE(text.find(input.string()), std::string::npos) << text;
        EXPECT_NE(text.find(reason), std::string::npos) << text;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// A file larger than the reader's blocks changes after its counts are read.
// Whatever it becomes, the reader ends with every sample read from what the
// file holds at that moment or with an error naming a byte inside the file.
TEST(InputFaultsTest, AFileThatChangesSizeWhileReadIsReadConsistentlyOrFailsClearly) {
    const int samples = 12000;
    const std::string text = SameR0Record(samples, 72);
    ASSERT_GT(text.size(), std::size_t{2} << 20);  // twice the reader's block
    // what happens to the file | whether reading must still succeed
    const struct {
        std::string name;
        std::function<void(const std::string&)> change;
        bool must_succeed;
    } cases[] = {
        {"cut to half", [&](const std::string& p) { fs::resize_file(p, text.size() / 2); }, false},
        {"cut to nothing", [&](const std::string& p) { fs::resize_file(p, 0); }, false},
        {"grown by junk",
         [&](const std::string& p) {
             std::ofstream(p, std::ios::app) << std::string(1 << 20, 'x');
         },
         true},
        {"emptied and rewritten",
         [&](const std::string& p) { std::ofstream(p, std::ios::trunc) << "1,2,3"; }, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("record.txt", text);
        RecordSet records;
        RecordFileReader file(path);
        file.ReadCondition();
        file.ReadCounts(records);
        c.change(path);
        try {
            for (std::int32_t s = 1; s <= samples; ++s) file.ReadSample(records, s);
            file.ReadTrailer();
            EXPECT_EQ(records.individual(samples, 72), 1 + (samples - 1 + 71) % 72) << c.name;
            EXPECT_EQ(records.r0(samples), 1.5) << c.name;
        } catch (const ReadError& error) {
            EXPECT_FALSE(c.must_succeed) << c.name << ": " << error.what();
            const std::string message = error.what();
            const auto at = message.rfind("(byte ");
            ASSERT_NE(at, std::string::npos) << message;
            EXPECT_LE(std::stoull(message.substr(at + 6)), text.size()) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace korvex::testing
