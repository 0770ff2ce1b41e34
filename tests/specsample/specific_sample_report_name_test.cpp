// SPDX-License-Identifier: GPL-3.0-or-later
// Where the report of named samples goes: the base cut from the data file's
// path, and the specific R0 of an earlier A5 run in its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "korvex/specific_sample.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::TempDir;

constexpr const char* kRule = "====================================================\r\n";

const std::string kFileText = RecordFileText({{{1, 2}, "1.5", "1.1"}});

// Finds sample 1 of the file and stops there; an earlier A5 analysis had
// the specific R0 given.
void RunOn(const std::string& path, double last_specific_r0 = 0) {
    NoProgress quiet;
    SpecificSampleRequest request;
    request.path = path;
    request.first = ReadSampleNumber("1");
    request.last_specific_r0 = last_specific_r0;
    FindSpecificSamples(
        request, [](const SampleResult&) -> std::optional<SampleNumber> { return std::nullopt; },
        quiet);
}

// A file name of the given length: "cohort", dashes, ".txt".
std::string NameOfLength(std::size_t length) {
    return "cohort" + std::string(length - 10, '-') + ".txt";
}

// Runs inside a fresh folder, so that a relative path has no folder part.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

// A folder of a fixed, short length ("/tmp/kx123456/": 14 characters), so
// that whole paths have exact lengths; removed with its files.
class ShortFolder {
  public:
    ShortFolder() {
        std::random_device random;
        do {
            path_ = "/tmp/kx" + std::to_string(100000 + random() % 900000) + "/";
        } while (!std::filesystem::create_directory(path_));
    }
    ~ShortFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(SpecificSampleReportName, BaseByPathLength) {
    // length of the path, base name
    const std::pair<std::size_t, const char*> kRelative[] = {
        {20, "cohort----------"},  // no rule: the path without its extension
        {28, "cohort------------------"},
        {35, "cohort-------------------------"},
        {36, "coho"},  // the first 36 - 32 characters
    };
    TempDir dir;
    InFolder inside(dir.path());
    for (const auto& [length, base] : kRelative) {
        const std::string path = NameOfLength(length);
        ASSERT_EQ(path.size(), length);
        SCOPED_TRACE(path);
        dir.Write(path, kFileText);
        RunOn(path);
        const std::string report = std::string(base) + "_00_SpecBootLT 0_6.txt";
        ASSERT_TRUE(std::filesystem::exists(dir.path() / report));
        EXPECT_TRUE(ReadFile(dir.path() / report).starts_with(kRule));
    }
}

TEST(SpecificSampleReportName, CutReachingIntoTheFolderKeepsTheReportBesideTheFile) {
    ShortFolder folder;
    // length of the whole path, base name after the folder
    const std::pair<std::size_t, const char*> kAbsolute[] = {
        {35, "cohort-----------"},             // no rule: the path without its extension
        {36, "cohort------------"},            // the first 4 characters would be "/tmp"
        {46, "cohort----------------------"},  // the first 14 would be the folder alone
        {47, "c"},                             // the first 15 reach into the name
    };
    for (const auto& [length, base] : kAbsolute) {
        const std::string path = folder.path() + NameOfLength(length - folder.path().size());
        ASSERT_EQ(path.size(), length);
        SCOPED_TRACE(path);
        std::ofstream(path, std::ios::binary) << kFileText;
        RunOn(path);
        EXPECT_TRUE(std::filesystem::exists(folder.path() + base + "_00_SpecBootLT 0_6.txt"));
    }
}

// An earlier A5 run leaves its specific R0, which names the report.
TEST(SpecificSampleReportName, SpecificR0OfAnEarlierRun) {
    // specific R0, the part of the name between "_00_SpecBootLT" and "_6.txt"
    const std::pair<double, const char*> kR0[] = {
        {0, " 0"}, {0.85, " .85"}, {12.5, " 12.5"}, {-1.5, "-1.5"}};
    TempDir dir;
    const std::string path = dir.Write("cohortA_Bootstrap samples (file 11).txt", kFileText);
    for (const auto& [r0, part] : kR0) {
        SCOPED_TRACE(part);
        RunOn(path, r0);
        const auto report = dir.path() / (std::string("cohortA_00_SpecBootLT") + part + "_6.txt");
        ASSERT_TRUE(std::filesystem::exists(report));
        EXPECT_TRUE(ReadFile(report).starts_with(kRule));
    }
}

}  // namespace
}  // namespace korvex
