// korvex-cli as a user runs it: the arguments, what it prints where, its exit
// code and the files it leaves.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;

struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs korvex-cli with the arguments (each quoted for the shell).
Outcome RunCli(const TempDir& dir, const std::vector<std::string>& arguments) {
    std::string command = "'" KORVEX_CLI "'";
    for (const auto& argument : arguments) command += " '" + argument + "'";
    const auto out = dir.path() / "stdout.log";
    const auto err = dir.path() / "stderr.log";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

const std::vector<RecordSample> kSamples = {
    {{1, 1, 2}, "1.5", "1.1"}, {{2, 1, 1}, "1.5", "1.1"}, {{3, 3, 3}, "0", "0.5"}};

std::size_t FilesIn(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
}

TEST(KorvexCli, A5PrintsTheFinalMessageAndWritesTheReports) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kSamples));
    const Outcome run = RunCli(dir, {"a5", file, "--r0", "1.5"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              "Data file ready!\nTotal time = 0 sec.\n\n"
              "Total number of life tables with R0 =1.5 is 2.\n"
              "Total number of different life tables with this R0 is 1.\n"
              "There are two life tables with the same individual composition.\n");
    EXPECT_EQ(run.err, "");
    for (const char* ending : {"_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string("cohort_R0 1.5") + ending)))
            << ending;
    }
}

TEST(KorvexCli, AnOldConditionLineNeedsAnAnswer) {
    TempDir dir;
    const std::string file = dir.Write("old.txt", RecordFileText(kSamples, "Bootstrap-Yes"));
    const Outcome refused = RunCli(dir, {"a5", file, "--r0", "1.5"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("--fix-condition"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(FilesIn(dir), 1u);  // nothing written

    const Outcome fixed = RunCli(dir, {"a5", file, "--r0", "1.5", "--fix-condition", "no"});
    EXPECT_EQ(fixed.exit_code, 0) << fixed.err;
    EXPECT_NE(fixed.out.find("Data file ready!"), std::string::npos);
}

TEST(KorvexCli, ErrorsGoToStandardErrorWithANonZeroExit) {
    TempDir dir;
    // arguments, a part of standard error
    const std::vector<std::pair<std::vector<std::string>, std::string>> kCases = {
        {{"a5", (dir.path() / "missing.txt").string(), "--r0", "1"}, "No such file or directory"},
        {{"a5", dir.path().string(), "--r0", "1"}, "folder"},
        {{"a5", dir.Write("n0.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 0)),
          "--r0", "1"},
         "bootstrap sample size (n) is 0"},
        {{"a5", dir.Write("ok.txt", RecordFileText(kSamples)), "--r0", "1E999"},
         "beyond the range"},
        {{"sample", dir.Write("few.txt", RecordFileText(kSamples)), "9"},
         "Bootstrap sample 9 was not found."},
    };
    for (const auto& [arguments, part] : kCases) {
        const Outcome run = RunCli(dir, arguments);
        EXPECT_NE(run.exit_code, 0) << arguments[1];
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
}

TEST(KorvexCli, SampleReportsEachNamedSample) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kSamples));
    const Outcome run = RunCli(dir, {"sample", file, "1", "3", "--specific-r0", "0.85"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("Multinomial coefficient =3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Multinomial coefficient =1\n"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "cohort_00_SpecBootLT .85_6.txt"));
}

}  // namespace
}  // namespace korvex
