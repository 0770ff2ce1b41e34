// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli as a user runs it: the arguments, what it prints where, its exit
// code and the files it leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/cli_process.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "common/version.h"
#include "korvex/record_file.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::Outcome;
using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::RunCli;
using testing::RunProgram;
using testing::TempDir;
using testing::WithoutRunTime;

const std::vector<RecordSample> kSamples = {
    {{1, 1, 2}, "1.5", "1.1"}, {{2, 1, 1}, "1.5", "1.1"}, {{3, 3, 3}, "0", "0.5"}};

// Twelve life tables with the R0s 1 to 12, in no order; R0 4 twice as often.
const std::vector<RecordSample> kTwelveR0s = {
    {{1, 1, 2}, "7", "1.07"}, {{2, 2, 3}, "3", "1.03"},  {{3, 1, 1}, "12", "1.12"},
    {{1, 2, 3}, "1", "1.01"}, {{2, 3, 3}, "9", "1.09"},  {{3, 3, 1}, "4", "1.04"},
    {{1, 3, 3}, "5", "1.05"}, {{2, 1, 1}, "11", "1.11"}, {{3, 2, 2}, "2", "1.02"},
    {{1, 1, 1}, "10", "1.1"}, {{2, 2, 2}, "8", "1.08"},  {{3, 3, 3}, "6", "1.06"},
    {{1, 2, 2}, "4", "1.04"},
};

const char* const kReportEndings[] = {"_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"};

std::size_t FilesIn(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
}

// Standard output without its "Total time" lines, which differ from run to run.
std::string WithoutTimes(const std::string& out) {
    std::string kept;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = std::min(out.find('\n', start), out.size() - 1) + 1;
        const std::string_view line(out.data() + start, end - start);
        if (!line.starts_with("Total time = ")) kept += line;
        start = end;
    }
    return kept;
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
    for (const char* ending : kReportEndings) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string("cohort_R0 1.5") + ending)))
            << ending;
    }
}

TEST(KorvexCli, SeveralR0sFromOneReadWriteWhatSeparateRunsWrite) {
    TempDir together;
    TempDir apart;
    const std::string text = RecordFileText(kTwelveR0s);
    const std::string file = together.Write("cohort.txt", text);
    const std::string same_file = apart.Write("cohort.txt", text);
    // --r0-rank 0.5 is position 7 of 13: R0 6.
    const Outcome one_read =
        RunCli(together, {"a5", file, "--r0", "4", "--r0-rank", "0.5", "--r0", "12"});
    ASSERT_EQ(one_read.exit_code, 0) << one_read.err;
    std::string separate_out;
    for (const char* r0 : {"4", "6", "12"}) {
        const Outcome run = RunCli(apart, {"a5", same_file, "--r0", r0});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        if (std::string(r0) == "6") separate_out += "R0 at rank 0.5: 6\n";
        separate_out += run.out;
    }
    EXPECT_EQ(WithoutTimes(one_read.out), WithoutTimes(separate_out));
    for (const char* tag : {"_R0 4", "_R0 6", "_R0 12"}) {
        for (const char* ending : kReportEndings) {
            const std::string name = std::string("cohort") + tag + ending;
            EXPECT_EQ(WithoutRunTime(ReadFile(together.path() / name)),
                      WithoutRunTime(ReadFile(apart.path() / name)))
                << name;
        }
    }
}

TEST(KorvexCli, R0RankTakesTheR0AtItsPositionAmongTheSortedR0s) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // Columns: rank as typed, the R0 at floor(13 × rank) + 1 (at most 13) of
    // 1 2 3 4 4 5 6 7 8 9 10 11 12.
    const std::pair<const char*, const char*> kCases[] = {
        {"0", "1"},
        {"0.025", "1"},
        {".0769", "1"},
        {"0.077", "2"},
        {"0.25", "4"},
        {"0.3", "4"},
        {"0.5", "6"},
        {"0.975", "12"},
        {"1", "12"},
        {"1.000", "12"},
        {"00.5", "6"},
        // Just below and just above 12/13 = 0.923076923076923076923...: the
        // rank counts as typed, not as the double nearest to it.
        {"0.92307692307692307", "11"},
        {"0.923076923076923077", "12"},
    };
    for (const auto& [rank, r0] : kCases) {
        const Outcome run = RunCli(dir, {"a5", file, "--r0-rank", rank});
        EXPECT_EQ(run.exit_code, 0) << rank << ": " << run.err;
        EXPECT_TRUE(run.out.starts_with(std::string("R0 at rank ") + rank + ": " + r0 +
                                        "\nData file ready!\n"))
            << rank << ": " << run.out;
    }
}

TEST(KorvexCli, UsageErrorsExitWithTwoAndWriteNothing) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // arguments, a part of standard error
    const std::vector<std::pair<std::vector<std::string>, std::string>> kCases = {
        {{"a5", file}, "--r0"},
        {{"a5", file, "--r0-rank", "1.5"}, "rank \"1.5\""},
        {{"a5", file, "--r0-rank", "-0.1"}, "rank"},
        {{"a5", file, "--r0-rank", "2"}, "rank \"2\""},
        {{"a5", file, "--r0-rank", "1.0000000000000000001"}, "rank"},
        {{"a5", file, "--r0-rank", "1e-2"}, "rank \"1e-2\""},
        {{"a5", file, "--r0-rank", "half"}, "rank \"half\""},
        {{"a5", file, "--r0-rank", ""}, "rank \"\""},
        {{"a5", file, "--r0-rank", "."}, "rank \".\""},
        {{"a5", file, "--r0", "1", "--r0-rank", "0.5", "--r0-rank", "5"}, "rank \"5\""},
        {{"a5", file, "--r0", "1E999"}, "--r0 expects a number, got \"1E999\""},
        {{"a5", file, "--r0", "1", "--json", "--fix-condition", "maybe"}, "fix-condition"},
        {{"a5", file, "--r0", "1", "--unknown"}, "unknown"},
        {{"r0", file, "--near", "1E400"}, "--near expects a number, got \"1E400\""},
        {{"nothing"}, "subcommand"},
        {{}, "subcommand"},
    };
    for (const auto& [arguments, part] : kCases) {
        const Outcome run = RunCli(dir, arguments);
        EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        EXPECT_EQ(FilesIn(dir), 1u) << ::testing::PrintToString(arguments);
    }
}

// Every number argument is read whole and strictly; the desktop's lenient
// reading of a leading number would analyse R0 = 2 for "2,25".
TEST(KorvexCli, NumberArgumentsAreReadStrictly) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    const char* const kBadNumbers[] = {"2,25",   "abc", "",    "  ",        "1e999",
                                       "-1e999", "nan", "inf", "-Infinity", "0x1p3",
                                       "2.2.5",  "3x",  "1e",  "+-1"};
    // the command, where the number goes in it
    const std::vector<std::pair<std::vector<std::string>, std::string>> kPlaces = {
        {{"a5", file, "--r0"}, "--r0"},
        {{"r0", file, "--near"}, "--near"},
        {{"sample", file}, "a sample number"},
        {{"sample", file, "1", "--specific-r0"}, "--specific-r0"},
    };
    for (const auto& [command, name] : kPlaces) {
        for (const char* text : kBadNumbers) {
            std::vector<std::string> arguments = command;
            arguments.push_back(text);
            const Outcome run = RunCli(dir, arguments);
            EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(arguments);
            // A sample number like "-Infinity" is an option to the parser
            // rather than a number: a usage error all the same.
            const bool no_argument =
                name == "a sample number" && std::string_view(text) == "-Infinity";
            if (!no_argument) {
                EXPECT_NE(run.err.find(name + " expects a number, got \"" + text + "\""),
                          std::string::npos)
                    << run.err;
            }
            EXPECT_EQ(FilesIn(dir), 1u) << ::testing::PrintToString(arguments);
        }
    }
    // Blanks around a number, a sign and an exponent are a number.
    for (const char* text : {" 1.5 ", "+1.5", "15E-1", "1.50"}) {
        const Outcome run = RunCli(dir, {"a5", file, "--r0", text});
        EXPECT_EQ(run.exit_code, 0) << text << run.err;
        EXPECT_NE(run.out.find("R0 =1.5 is"), std::string::npos) << text << run.out;
    }
}

TEST(KorvexCli, ErrorsGoToStandardErrorWithANonZeroExit) {
    TempDir dir;
    // arguments, exit code, a part of standard error
    const std::vector<std::tuple<std::vector<std::string>, int, std::string>> kCases = {
        {{"a5", (dir.path() / "missing.txt").string(), "--r0", "1"},
         1,
         "No such file or directory"},
        {{"a5", (dir.path() / "missing.txt").string(), "--r0", "1", "--json"},
         1,
         "No such file or directory"},
        {{"r0", (dir.path() / "missing.txt").string()}, 1, "No such file or directory"},
        {{"a5", dir.path().string(), "--r0", "1"}, 1, "folder"},
        {{"a5", dir.Write("n0.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 0)),
          "--r0", "1"},
         1,
         "bootstrap sample size (n) is 0"},
        {{"a5", dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 3)),
          "--r0-rank", "0.5"},
         2,
         "no R0 has the rank 0.5"},
        {{"sample", dir.Write("few.txt", RecordFileText(kSamples)), "9"},
         2,
         "Bootstrap sample 9 was not found."},
    };
    for (const auto& [arguments, exit_code, part] : kCases) {
        const Outcome run = RunCli(dir, arguments);
        EXPECT_EQ(run.exit_code, exit_code) << arguments[1];
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << arguments[1];
    }
}

TEST(KorvexCli, AnOldConditionLineNeedsAnAnswer) {
    TempDir dir;
    const std::string file = dir.Write("old.txt", RecordFileText(kSamples, "Bootstrap-Yes"));
    for (const char* command : {"r0", "a5"}) {
        std::vector<std::string> arguments = {command, file};
        if (std::string(command) == "a5") arguments.insert(arguments.end(), {"--r0", "1.5"});
        const Outcome refused = RunCli(dir, arguments);
        EXPECT_EQ(refused.exit_code, 2) << command;
        EXPECT_NE(refused.err.find("--fix-condition"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "") << command;
        EXPECT_EQ(FilesIn(dir), 1u);  // nothing written

        arguments.insert(arguments.end(), {"--fix-condition", "no"});
        const Outcome fixed = RunCli(dir, arguments);
        EXPECT_EQ(fixed.exit_code, 0) << fixed.err;
        EXPECT_NE(fixed.out, "") << command;
    }
}

TEST(KorvexCli, AnR0ThatNoLifeTableHasGetsAHintOnStandardError) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    const Outcome run = RunCli(dir, {"a5", file, "--r0", "5.5"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              "Data file ready!\nTotal time = 0 sec.\n\n"
              "Total number of life tables with R0 =5.5 is 0.\n"
              "All life tables of this R0 have different individual compositions.\n");
    // The ten nearest of twelve, in ascending order; of 0.5 and 10.5 away, the smaller.
    EXPECT_EQ(run.err,
              "korvex-cli: no life table has the R0 5.5. The R0s of the file nearest to it:\n"
              "  1 (1 life table)\n  2 (1 life table)\n  3 (1 life table)\n"
              "  4 (2 life tables)\n  5 (1 life table)\n  6 (1 life table)\n"
              "  7 (1 life table)\n  8 (1 life table)\n  9 (1 life table)\n"
              "  10 (1 life table)\n");
    for (const char* ending : kReportEndings) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string("cohort_R0 5.5") + ending)));
    }
}

TEST(KorvexCli, R0SummarisesTheR0sOfAFile) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    const std::string head = "File: " + file +
                             "\n"
                             "Bootstrap life tables (B): 13\n"
                             "Sample size (n): 3\n"
                             "Different R0s: 12\n"
                             "Different lambdas: 12\n"
                             "Smallest R0: 1 (1 life table)\n"
                             "Largest R0: 12 (1 life table)\n"
                             "R0 at rank 0.025: 1 (1 life table)\n"
                             "R0 at rank 0.5: 6 (1 life table)\n"
                             "R0 at rank 0.975: 12 (1 life table)\n";
    // arguments after the file, what follows the head
    const std::vector<std::pair<std::vector<std::string>, std::string>> kCases = {
        {{}, ""},
        {{"--near", "11.6"},
         "R0s nearest to 11.6:\n  3 (1 life table)\n  4 (2 life tables)\n  5 (1 life table)\n"
         "  6 (1 life table)\n  7 (1 life table)\n  8 (1 life table)\n  9 (1 life table)\n"
         "  10 (1 life table)\n  11 (1 life table)\n  12 (1 life table)\n"},
        {{"--near", "4"},
         "R0s nearest to 4:\n  1 (1 life table)\n  2 (1 life table)\n  3 (1 life table)\n"
         "  4 (2 life tables)\n  5 (1 life table)\n  6 (1 life table)\n  7 (1 life table)\n"
         "  8 (1 life table)\n  9 (1 life table)\n  10 (1 life table)\n"},
    };
    for (const auto& [options, tail] : kCases) {
        std::vector<std::string> arguments = {"r0", file};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Outcome run = RunCli(dir, arguments);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, head + tail);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(FilesIn(dir), 1u);  // only read

    const std::string empty =
        dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 3));
    const Outcome run = RunCli(dir, {"r0", empty});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(
        run.out.ends_with("Different lambdas: 0\n"
                          "The file holds no bootstrap life table, so no R0.\n"))
        << run.out;
}

TEST(KorvexCli, JsonIsTheOnlyStandardOutput) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    const Outcome run =
        RunCli(dir, {"a5", file, "--r0-rank", "0.975", "--r0", "4", "--r0", "4.5", "--json"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);  // one document, nothing else
    ASSERT_EQ(document["analyses"].size(), 3u);
    EXPECT_EQ(document["analyses"][0]["specific_r0"], 12);
    EXPECT_EQ(document["analyses"][1]["observed_count"], 2);
    EXPECT_EQ(document["analyses"][1]["different_life_tables"], 2);
    EXPECT_EQ(document["analyses"][2]["observed_count"], 0);
    for (const auto& analysis : document["analyses"]) {
        ASSERT_EQ(analysis["reports"].size(), 4u);
        for (const auto& path : analysis["reports"]) {
            EXPECT_TRUE(std::filesystem::exists(path.get<std::string>())) << path;
        }
    }
    // The hint still goes to standard error.
    EXPECT_NE(run.err.find("no life table has the R0 4.5"), std::string::npos) << run.err;
}

TEST(KorvexCli, CsvAndPicturesStandBesideTheReports) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
#ifdef KORVEX_CLI_PLOTS
    // Drawn without a display and without a word from Qt.
    const Outcome run = RunCli(dir, {"a5", file, "--r0", "4", "--csv", "--plot"},
                               testing::WithEnvironment("env -u DISPLAY -u WAYLAND_DISPLAY -u "
                                                        "QT_QPA_PLATFORM -u XDG_RUNTIME_DIR"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(ReadFile(dir.path() / "cohort_R0 4_A5.svg").starts_with("<?xml"));
    EXPECT_TRUE(ReadFile(dir.path() / "cohort_R0 4_A5.png").starts_with("\x89PNG\r\n"));
#else
    const Outcome run = RunCli(dir, {"a5", file, "--r0", "4", "--csv"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
#endif
    EXPECT_EQ(ReadFile(dir.path() / "cohort_R0 4_A5.csv"),
              "group,first_sample,tally,R0,lambda,multinomial_coefficient,i1,i2,i3\r\n"
              "1,6,1,4,1.04,3,1,0,2\r\n"
              "2,13,1,4,1.04,3,1,2,0\r\n");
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

TEST(KorvexCli, GeneratedFilesAreNamedSoThatReportsTakeTheCohortsName) {
    TempDir dir;
    const Outcome made = RunCli(dir, {"generate", "--samples", "40", "--individuals", "5"},
                                testing::InFolder(dir.path()));
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::string name = "cohort5_Bootstrap samples (file11).txt";
    EXPECT_TRUE(made.out.starts_with("Wrote " + name + ": 40 bootstrap samples")) << made.out;
    const Outcome run =
        RunCli(dir, {"a5", name, "--r0-rank", "0.5"}, testing::InFolder(dir.path()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::size_t r0_at = run.out.find(": ") + 2;
    const std::string r0 = run.out.substr(r0_at, run.out.find('\n') - r0_at);
    const std::string base = "cohort5" + R0Tag(ReadTypedNumber(r0).value);
    for (const char* ending : kReportEndings) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (base + ending))) << base << ending;
    }
}

TEST(KorvexCli, ExampleFilesFirstRunWritesReportsUnderTheCohortsName) {
    TempDir dir;
    const std::string name = "cohort20_Bootstrap samples (file11).txt";
    std::filesystem::copy(std::filesystem::path(KORVEX_EXAMPLES) / name, dir.path() / name);
    const Outcome run = RunCli(dir, {"a5", name, "--r0", "2.25"}, testing::InFolder(dir.path()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "cohort20_R0 2.25_1_A5.txt"));
}

TEST(KorvexCli, BothProgramsAnswerVersionAndHelpWithoutADisplay) {
    TempDir dir;
    const std::string version = kProgramVersion;
    EXPECT_EQ(version, "1.0.0");  // the project's version in CMake
    // Columns: program, option, the start of standard output.
    std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {KORVEX_CLI, "--version",
         "korvex-cli (Korvex A5) " + version + "\nrows of individuals: " + DescribeRowKernels() +
             "\n"},
        {KORVEX_CLI, "--help", "korvex-cli: the Korvex A5 analyses"},
    };
#ifdef KORVEX_DESKTOP
    cases.emplace_back(KORVEX_DESKTOP, "--version", "korvex (Korvex A5) " + version + "\n");
    cases.emplace_back(KORVEX_DESKTOP, "--help", "Usage: korvex [--help] [--version]\n");
#endif
    for (const auto& [program, option, start] : cases) {
        const Outcome run = RunProgram(
            dir, program, {option},
            testing::WithEnvironment("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"));
        EXPECT_EQ(run.exit_code, 0) << program << " " << option << ": " << run.err;
        EXPECT_TRUE(run.out.starts_with(start)) << program << " " << option << ": " << run.out;
        if (option == "--version") {
            EXPECT_EQ(run.out, start);
        }
    }
}

}  // namespace
}  // namespace korvex
