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

// Three samples with n 3: the individuals drawn, the R0 text and the lambda text. Samples 1 and 2
// share R0 1.5 and the composition {1, 1, 2}; sample 3 has R0 0.
const std::vector<RecordSample> kSamples = {
    {{1, 1, 2}, "1.5", "1.1"}, {{2, 1, 1}, "1.5", "1.1"}, {{3, 3, 3}, "0", "0.5"}};

// Twelve life tables with the R0s 1 to 12, in no order; R0 4 twice as often.
// Each lambda is 1 + R0 / 100.
const std::vector<RecordSample> kTwelveR0s = {
    {{1, 1, 2}, "7", "1.07"}, {{2, 2, 3}, "3", "1.03"},  {{3, 1, 1}, "12", "1.12"},
    {{1, 2, 3}, "1", "1.01"}, {{2, 3, 3}, "9", "1.09"},  {{3, 3, 1}, "4", "1.04"},
    {{1, 3, 3}, "5", "1.05"}, {{2, 1, 1}, "11", "1.11"}, {{3, 2, 2}, "2", "1.02"},
    {{1, 1, 1}, "10", "1.1"}, {{2, 2, 2}, "8", "1.08"},  {{3, 3, 3}, "6", "1.06"},
    {{1, 2, 2}, "4", "1.04"},
};

// The four reports each a5 analysis writes; each name is the report base, such as "cohort_R0 1.5",
// followed by one of these endings.
const char* const kReportEndings[] = {"_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"};

// Counts the entries directly inside the folder. Tests that expect 1 show that only the input file
// exists, so nothing else was written.
std::size_t FilesIn(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
}

// Standard output without its "Total time" lines, which differ from run to run.
std::string WithoutTimes(const std::string& out) {
    // Keeps each line with its own newline. The min caps the end for a final line without a
    // newline: for "a\nb" (size 3) the first end is 2, then npos is capped to 2 + 1 = 3, so "b" is
    // kept whole.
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
    // R0 1.5 matches samples 1 and 2, which have one composition between them, hence the messages
    // about two tables and one different table.
    const Outcome run = RunCli(dir, {"a5", file, "--r0", "1.5"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(WithoutTimes(run.out),
              "Data file ready!\n\n"
              "Total number of life tables with R0 =1.5 is 2.\n"
              "Total number of different life tables with this R0 is 1.\n"
              "There are two life tables with the same individual composition.\n");
    EXPECT_EQ(run.err, "");
    // Reports are named after the input's stem "cohort" followed by the R0 tag.
    for (const char* ending : kReportEndings) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string("cohort_R0 1.5") + ending)))
            << ending;
    }
}

// R0s and lambdas analysed in one read, however mixed, write what an analysis
// of each alone writes: the R0 reports are the same with lambdas beside them.
TEST(KorvexCli, SeveralR0sAndLambdasFromOneReadWriteWhatSeparateRunsWrite) {
    TempDir together;
    TempDir apart;
    const std::string text = RecordFileText(kTwelveR0s);
    // Two folders hold identical copies, so the combined run and the separate runs write reports
    // with the same names without overwriting each other.
    const std::string file = together.Write("cohort.txt", text);
    const std::string same_file = apart.Write("cohort.txt", text);
    // Each rank is position 7 of 13: R0 6, lambda 1.06.
    const Outcome one_read =
        RunCli(together, {"a5", file, "--r0", "4", "--lambda-rank", "0.5", "--r0-rank", "0.5",
                          "--lambda", "1.12", "--r0", "12"});
    // The analyses run in the order of the options, not grouped by rate.
    ASSERT_EQ(one_read.exit_code, 0) << one_read.err;
    // Columns: the option and value of a separate run, what the one read
    // printed before the run's message.
    const std::tuple<const char*, const char*, const char*> kSeparateRuns[] = {
        {"--r0", "4", ""},
        {"--lambda", "1.06", "lambda at rank 0.5: 1.06\n"},
        {"--r0", "6", "R0 at rank 0.5: 6\n"},
        {"--lambda", "1.12", ""},
        {"--r0", "12", ""},
    };
    std::string separate_out;
    // The separate runs follow the same order, with the ranks replaced by the values they resolve
    // to. The combined run prints each rank line just before its analysis, so adding that line in
    // front of each separate output rebuilds its standard output.
    for (const auto& [option, value, rank_line] : kSeparateRuns) {
        const Outcome run = RunCli(apart, {"a5", same_file, option, value});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        separate_out += rank_line + run.out;
    }
    EXPECT_EQ(WithoutTimes(one_read.out), WithoutTimes(separate_out));
    for (const char* tag : {"_R0 4", "_Lambda 1.06", "_R0 6", "_Lambda 1.12", "_R0 12"}) {
        for (const char* ending : kReportEndings) {
            const std::string name = std::string("cohort") + tag + ending;
            // Each pair of reports must match once WithoutRunTime has removed the run time.
            EXPECT_EQ(WithoutRunTime(ReadFile(together.path() / name)),
                      WithoutRunTime(ReadFile(apart.path() / name)))
                << name;
        }
    }
}

// Each position is floor(13 × rank) + 1, at most 13. For example 0.077 gives 1.001, so position 2
// and R0 2; 0.0769 gives 0.9997, so position 1 and R0 1; 0.3 gives 3.9, so position 4, which is
// the second 4; 1 gives 14, capped to 13, so R0 12.
TEST(KorvexCli, RanksTakeTheValueAtItsPositionAmongTheSortedValuesOfTheirRate) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // Columns: rank as typed, the R0 and the lambda at floor(13 × rank) + 1
    // (at most 13) of 1 2 3 4 4 5 6 7 8 9 10 11 12 and of 1.01 ... 1.12.
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"0", "1", "1.01"},
        {"0.025", "1", "1.01"},
        {".0769", "1", "1.01"},
        {"0.077", "2", "1.02"},
        {"0.25", "4", "1.04"},
        {"0.3", "4", "1.04"},
        {"0.5", "6", "1.06"},
        {"0.975", "12", "1.12"},
        {"1", "12", "1.12"},
        {"1.000", "12", "1.12"},
        {"00.5", "6", "1.06"},
        // Just below and just above 12/13 = 0.923076923076923076923...: the
        // rank counts as typed, not as the double nearest to it.
        {"0.92307692307692307", "11", "1.11"},
        {"0.923076923076923077", "12", "1.12"},
    };
    for (const auto& [rank, r0, lambda] : kCases) {
        for (const auto& [option, name, value] :
             {std::tuple{"--r0-rank", "R0", r0}, std::tuple{"--lambda-rank", "lambda", lambda}}) {
            // Each rank is tried on both rates; the two columns agree because each lambda is 1 +
            // R0 / 100.
            const Outcome run = RunCli(dir, {"a5", file, option, rank});
            EXPECT_EQ(run.exit_code, 0) << option << " " << rank << ": " << run.err;
            // The rank line echoes the rank exactly as typed ("00.5" stays "00.5") and comes
            // before the data file message.
            EXPECT_TRUE(run.out.starts_with(std::string(name) + " at rank " + rank + ": " + value +
                                            "\nData file ready!\n"))
                << option << " " << rank << ": " << run.out;
        }
    }
}

// A usage error exits with 2 and names its cause on standard error. The cases cover no analysis at
// all, ranks outside 0 to 1, ranks with an exponent or no digit, a later bad rank after good
// options, numbers that overflow or use a comma, a missing value, an unknown option, and a missing
// or unknown subcommand.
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
        {{"a5", file, "--lambda-rank", "1.5"}, "rank \"1.5\""},
        {{"a5", file, "--r0", "1", "--lambda-rank", "0.5", "--lambda-rank", "5"}, "rank \"5\""},
        {{"a5", file, "--lambda", "1,05"}, "--lambda expects a number, got \"1,05\""},
        {{"a5", file, "--r0", "1", "--lambda", "1", "--lambda", "x"}, "got \"x\""},
        {{"a5", file, "--lambda"}, "--lambda"},
        {{"a5", file, "--r0", "1", "--json", "--fix-condition", "maybe"}, "fix-condition"},
        {{"a5", file, "--r0", "1", "--unknown"}, "unknown"},
        {{"r0", file, "--near", "1E400"}, "--near expects a number, got \"1E400\""},
        {{"lambda", file, "--near", "1E400"}, "--near expects a number, got \"1E400\""},
        {{"nothing"}, "subcommand"},
        {{}, "subcommand"},
    };
    for (const auto& [arguments, part] : kCases) {
        const Outcome run = RunCli(dir, arguments);
        EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        // Only the input file may remain: a usage error is found before anything is written.
        EXPECT_EQ(FilesIn(dir), 1u) << ::testing::PrintToString(arguments);
    }
}

// Every number argument is read whole and strictly; the desktop's lenient
// reading of a leading number would analyse R0 = 2 for "2,25".
TEST(KorvexCli, NumberArgumentsAreReadStrictly) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // Bad texts include a decimal comma, empty or blank text, overflow both ways, nan and
    // infinities, a hexadecimal float, doubled points, trailing letters, a bare exponent and
    // doubled signs.
    const char* const kBadNumbers[] = {"2,25",   "abc", "",    "  ",        "1e999",
                                       "-1e999", "nan", "inf", "-Infinity", "0x1p3",
                                       "2.2.5",  "3x",  "1e",  "+-1"};
    // the command, where the number goes in it
    const std::vector<std::pair<std::vector<std::string>, std::string>> kPlaces = {
        {{"a5", file, "--r0"}, "--r0"},
        {{"a5", file, "--lambda"}, "--lambda"},
        {{"r0", file, "--near"}, "--near"},
        {{"lambda", file, "--near"}, "--near"},
        {{"sample", file}, "a sample number"},
        {{"sample", file, "1", "--specific-r0"}, "--specific-r0"},
    };
    // Every bad text is tried at every place a number can go, and each must give the same message
    // form: the place's name, then "expects a number, got", then the text in quotes.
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
            // Apart from that one case, standard error must quote the text exactly as given.
            if (!no_argument) {
                EXPECT_NE(run.err.find(name + " expects a number, got \"" + text + "\""),
                          std::string::npos)
                    << run.err;
            }
            // Rejected numbers must leave no files behind.
            EXPECT_EQ(FilesIn(dir), 1u) << ::testing::PrintToString(arguments);
        }
    }
    // Blanks around a number, a sign and an exponent are a number.
    for (const char* text : {" 1.5 ", "+1.5", "15E-1", "1.50"}) {
        // Each form must analyse the value 1.5, which is printed as "R0 =1.5", not as the text
        // typed.
        const Outcome run = RunCli(dir, {"a5", file, "--r0", text});
        EXPECT_EQ(run.exit_code, 0) << text << run.err;
        EXPECT_NE(run.out.find("R0 =1.5 is"), std::string::npos) << text << run.out;
    }
}

// A file that cannot be read, a folder given as the file, or n 0 exits with 1; a rank that no
// value has, or a sample that is not in the file, exits with 2. Standard output stays empty in
// every case, including with --json.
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
        {{"lambda", (dir.path() / "missing.txt").string()}, 1, "No such file or directory"},
        {{"a5", dir.path().string(), "--r0", "1"}, 1, "folder"},
        {{"a5", dir.Write("n0.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 0)),
          "--r0", "1"},
         1,
         "bootstrap sample size (n) is 0"},
        {{"a5", dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 3)),
          "--r0-rank", "0.5"},
         2,
         "no R0 has the rank 0.5"},
        {{"a5", (dir.path() / "empty.txt").string(), "--lambda-rank", "0.975"},
         2,
         "no lambda has the rank 0.975"},
        {{"sample", dir.Write("few.txt", RecordFileText(kSamples)), "9"},
         2,
         "Bootstrap sample 9 was not found."},
    };
    // All the vector's elements, and so every dir.Write, are built before the loop, which lets the
    // lambda rank case read empty.txt through its plain path.
    for (const auto& [arguments, exit_code, part] : kCases) {
        const Outcome run = RunCli(dir, arguments);
        EXPECT_EQ(run.exit_code, exit_code) << arguments[1];
        EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << arguments[1];
    }
}

// A file whose condition line reads "Bootstrap-Yes" is refused until --fix-condition is given. The
// commands that only read come before a5, so the count of one file still holds when each refusal
// is checked.
TEST(KorvexCli, AnOldConditionLineNeedsAnAnswer) {
    TempDir dir;
    const std::string file = dir.Write("old.txt", RecordFileText(kSamples, "Bootstrap-Yes"));
    for (const char* command : {"r0", "lambda", "a5"}) {
        std::vector<std::string> arguments = {command, file};
        if (std::string(command) == "a5") arguments.insert(arguments.end(), {"--r0", "1.5"});
        const Outcome refused = RunCli(dir, arguments);
        EXPECT_EQ(refused.exit_code, 2) << command;
        EXPECT_NE(refused.err.find("--fix-condition"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "") << command;
        EXPECT_EQ(FilesIn(dir), 1u);  // nothing written

        // The answer "no" is accepted, and the same command then succeeds and prints output.
        arguments.insert(arguments.end(), {"--fix-condition", "no"});
        const Outcome fixed = RunCli(dir, arguments);
        EXPECT_EQ(fixed.exit_code, 0) << fixed.err;
        EXPECT_NE(fixed.out, "") << command;
    }
}

// No matching table is not an error: the run exits with 0, still writes its four reports and gives
// the hint on standard error. The hint lists up to ten nearest distinct values in ascending order,
// with the count of each. For R0 5.5 that is 1 to 10, because 11 and 12 are farther than 1.
TEST(KorvexCli, AValueThatNoLifeTableHasGetsAHintOnStandardError) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // The ten nearest of twelve, in ascending order; of 0.5 and 10.5 away, the smaller.
    const std::string r0_hint =
        "korvex-cli: no life table has the R0 5.5. The R0s of the file nearest to it:\n"
        "  1 (1 life table)\n  2 (1 life table)\n  3 (1 life table)\n"
        "  4 (2 life tables)\n  5 (1 life table)\n  6 (1 life table)\n"
        "  7 (1 life table)\n  8 (1 life table)\n  9 (1 life table)\n"
        "  10 (1 life table)\n";
    const std::string lambda_hint =
        "korvex-cli: no life table has the lambda 1. The lambdas of the file nearest to it:\n"
        "  1.01 (1 life table)\n  1.02 (1 life table)\n  1.03 (1 life table)\n"
        "  1.04 (2 life tables)\n  1.05 (1 life table)\n  1.06 (1 life table)\n"
        "  1.07 (1 life table)\n  1.08 (1 life table)\n  1.09 (1 life table)\n"
        "  1.1 (1 life table)\n";
    // Columns: option, value, final message, hint, report names' start.
    const std::tuple<const char*, const char*, std::string, std::string, const char*> kCases[] = {
        {"--r0", "5.5",
         "Data file ready!\nTotal time = 0 sec.\n\n"
         "Total number of life tables with R0 =5.5 is 0.\n"
         "All life tables of this R0 have different individual compositions.\n",
         r0_hint, "cohort_R0 5.5"},
        {"--lambda", "1",
         "Data file ready!\nTotal time = 0 sec.\n\n"
         "Total number of life tables with lambda =1 is 0.\n"
         "All life tables of this lambda have different individual compositions.\n",
         lambda_hint, "cohort_Lambda 1"},
    };
    for (const auto& [option, value, message, hint, base] : kCases) {
        const Outcome run = RunCli(dir, {"a5", file, option, value});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        // A run may cross a second: the run time is not compared.
        EXPECT_EQ(WithoutTimes(run.out), WithoutTimes(message));
        EXPECT_EQ(run.err, hint);
        for (const char* ending : kReportEndings) {
            EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string(base) + ending)))
                << base << ending;
        }
    }
}

// The head lists counts, the extremes and the R0s at ranks 0.025, 0.5 and 0.975 (positions 1, 7
// and 13 of 13). Near 11.6 the ten nearest distinct R0s are 3 to 12, since 3 (8.6 away) beats 2
// (9.6 away); near 4 they are 1 to 10, with 4 listed once for its two tables.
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
    // The summary subcommand only reads: no reports are written.
    EXPECT_EQ(FilesIn(dir), 1u);  // only read

    const std::string empty =
        dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 3));
    // A file without samples still prints the head, then a line that no R0 exists.
    const Outcome run = RunCli(dir, {"r0", empty});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(
        run.out.ends_with("Different lambdas: 0\n"
                          "The file holds no bootstrap life table, so no R0.\n"))
        << run.out;
}

TEST(KorvexCli, LambdaSummarisesTheLambdasOfAFile) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    const std::string head = "File: " + file +
                             "\n"
                             "Bootstrap life tables (B): 13\n"
                             "Sample size (n): 3\n"
                             "Different R0s: 12\n"
                             "Different lambdas: 12\n"
                             "Smallest lambda: 1.01 (1 life table)\n"
                             "Largest lambda: 1.12 (1 life table)\n"
                             "lambda at rank 0.025: 1.01 (1 life table)\n"
                             "lambda at rank 0.5: 1.06 (1 life table)\n"
                             "lambda at rank 0.975: 1.12 (1 life table)\n";
    const Outcome run = RunCli(dir, {"lambda", file});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, head);
    // Near 1.116 the nearest are 1.03 to 1.12: 1.03 is 0.086 away, 1.02 is 0.096 away.
    const Outcome near = RunCli(dir, {"lambda", file, "--near", "1.116"});
    EXPECT_EQ(near.exit_code, 0) << near.err;
    EXPECT_EQ(near.out, head +
                            "lambdas nearest to 1.116:\n  1.03 (1 life table)\n"
                            "  1.04 (2 life tables)\n  1.05 (1 life table)\n  1.06 (1 life table)\n"
                            "  1.07 (1 life table)\n  1.08 (1 life table)\n  1.09 (1 life table)\n"
                            "  1.1 (1 life table)\n  1.11 (1 life table)\n  1.12 (1 life table)\n");
    EXPECT_EQ(FilesIn(dir), 1u);  // only read

    const std::string empty =
        dir.Write("empty.txt", RecordFileText({}, "AllBoot-Yes and KorvexMating-Yes", 3));
    EXPECT_TRUE(RunCli(dir, {"lambda", empty})
                    .out.ends_with("Different lambdas: 0\n"
                                   "The file holds no bootstrap life table, so no lambda.\n"));
}

TEST(KorvexCli, JsonIsTheOnlyStandardOutput) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // The four analyses appear in the document in the order of the options: rank 0.975 resolves to
    // R0 12, R0 4 has two tables with two compositions, R0 4.5 has none, and lambda rank 0.25
    // resolves to 1.04.
    const Outcome run = RunCli(dir, {"a5", file, "--r0-rank", "0.975", "--r0", "4", "--r0", "4.5",
                                     "--lambda-rank", "0.25", "--json"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);  // one document, nothing else
    ASSERT_EQ(document["analyses"].size(), 4u);
    EXPECT_EQ(document["analyses"][0]["rate"], "R0");
    EXPECT_EQ(document["analyses"][0]["specific_r0"], 12);
    EXPECT_EQ(document["analyses"][1]["observed_count"], 2);
    EXPECT_EQ(document["analyses"][1]["different_life_tables"], 2);
    EXPECT_EQ(document["analyses"][2]["observed_count"], 0);
    // A lambda analysis names its value by its rate, and has no R0 to name.
    const nlohmann::json& lambda = document["analyses"][3];
    EXPECT_EQ(lambda["rate"], "lambda");
    EXPECT_EQ(lambda["specific_lambda"], 1.04);
    EXPECT_EQ(lambda["rank"], 0.25);
    EXPECT_FALSE(lambda.contains("specific_r0"));
    EXPECT_EQ(lambda["observed_count"], 2);
    for (const auto& analysis : document["analyses"]) {
        ASSERT_EQ(analysis["reports"].size(), 4u);
        for (const auto& path : analysis["reports"]) {
            // Each path in reports must name a file that exists.
            EXPECT_TRUE(std::filesystem::exists(path.get<std::string>())) << path;
        }
    }
    // The hint still goes to standard error.
    EXPECT_NE(run.err.find("no life table has the R0 4.5"), std::string::npos) << run.err;
    // Nothing but the documented keys, in their order, for R0 and lambda alike.
    const std::vector<std::string> keys = {"rate",
                                           "specific_r0",
                                           "rank",
                                           "observed_count",
                                           "different_life_tables",
                                           "all_compositions_sum",
                                           "bootstrap_sum",
                                           "specific_sum",
                                           "probability_of_bootstrap",
                                           "probability_among_all",
                                           "probability_within_bootstrap",
                                           "expected_count",
                                           "reports"};
    // nlohmann::json stores keys sorted, so the key order is checked with ordered_json, which
    // keeps the order of the text. Indexes 0 and 3 are the two rank analyses, so "rank" is among
    // their keys.
    const auto in_order = nlohmann::ordered_json::parse(run.out);
    for (std::size_t i : {0, 3}) {
        std::vector<std::string> found;
        for (const auto& [key, value] : in_order["analyses"][i].items()) found.push_back(key);
        std::vector<std::string> expected = keys;
        if (i == 3) expected[1] = "specific_lambda";
        EXPECT_EQ(found, expected) << i;
    }
}

TEST(KorvexCli, CsvAndPicturesStandBesideTheReports) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kTwelveR0s));
    // Drawn without a display and without a word from Qt.
    const Outcome run =
        RunCli(dir, {"a5", file, "--r0", "4", "--lambda", "1.04", "--csv", "--plot"},
               testing::WithEnvironment("env -u DISPLAY -u WAYLAND_DISPLAY -u "
                                        "QT_QPA_PLATFORM -u XDG_RUNTIME_DIR"));
    // With every display variable unset, the run must still succeed and stay silent on standard
    // error.
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* base : {"cohort_R0 4", "cohort_Lambda 1.04"}) {
        // The SVG is always written; the PNG only when the build defines KORVEX_CLI_PNG.
        EXPECT_TRUE(ReadFile(dir.path() / (std::string(base) + "_A5.svg")).starts_with("<?xml"))
            << base;
#ifdef KORVEX_CLI_PNG
        EXPECT_TRUE(
            ReadFile(dir.path() / (std::string(base) + "_A5.png")).starts_with("\x89PNG\r\n"))
            << base;
#else
        // A build without Qt writes the SVG alone, and still ends well.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(base) + "_A5.png"))) << base;
#endif
    }
    EXPECT_NE(ReadFile(dir.path() / "cohort_Lambda 1.04_A5.svg")
                  .find("<title>Bootstrap lambda distribution of cohort.txt</title>"),
              std::string::npos);
    // R0 4 and lambda 1.04 are the same two life tables.
    for (const char* name : {"cohort_R0 4_A5.csv", "cohort_Lambda 1.04_A5.csv"}) {
        // The rows are samples 6 {3, 3, 1} and 13 {1, 2, 2}. i1 to i3 count individuals 1 to 3, so
        // 1,0,2 and 1,2,0, and the multinomial coefficient is 3! / (1! 0! 2!) = 3. Lines end with
        // CR LF.
        EXPECT_EQ(ReadFile(dir.path() / name),
                  "group,first_sample,tally,R0,lambda,multinomial_coefficient,i1,i2,i3\r\n"
                  "1,6,1,4,1.04,3,1,0,2\r\n"
                  "2,13,1,4,1.04,3,1,2,0\r\n")
            << name;
    }
}

TEST(KorvexCli, SampleReportsEachNamedSample) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kSamples));
    // Sample 1 {1, 1, 2} gives 3! / (2! 1!) = 3, and sample 3 {3, 3, 3} gives 1.
    const Outcome run = RunCli(dir, {"sample", file, "1", "3", "--specific-r0", "0.85"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              "Sample 1: multinomial coefficient 3, R0 1.5, lambda 1.1\n"
              "Sample 3: multinomial coefficient 1, R0 0, lambda 0.5\n");
    // The specific R0 0.85 appears as ".85" in the report's name.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "cohort_00_SpecBootLT .85_6.txt"));
}

// A list is read as every shell reads it: what is found before a number out
// of order or beyond the file is printed and reported, then the number is
// reported missing; a 0 ends the list, and a first 0 ends the run at once.
TEST(KorvexCli, SampleListsEndAsTheyAreRead) {
    struct Case {
        std::vector<std::string> numbers;
        int exit_code;
        std::vector<int> printed;  // the samples with a line on standard output
        std::string err;           // a part of standard error; "" for none at all
        bool report;               // whether a report is written
    };
    // "3 1" and "2 2" fail at the second number because it does not follow in order; "2.5" rounds
    // half to even, giving 2; a first 0 ends the run without writing a report.
    const Case kCases[] = {
        {{"1", "2", "3"}, 0, {1, 2, 3}, "", true},
        {{"3", "1"}, 2, {3}, "Bootstrap sample 1 was not found.", true},
        {{"2", "2"}, 2, {2}, "Bootstrap sample 2 was not found.", true},
        {{"2", "9"}, 2, {2}, "Bootstrap sample 9 was not found.", true},
        {{"1", "0", "3"}, 0, {1}, "", true},
        {{"2.5"}, 0, {2}, "", true},  // as the desktop's box reads it: halves to even
        {{"0"}, 0, {}, "", false},
        {{"0", "5"}, 0, {}, "", false},
        {{"1", "x"}, 2, {}, "a sample number expects a number, got \"x\"", false},
    };
    for (const Case& test : kCases) {
        TempDir dir;
        const std::string file = dir.Write("cohort.txt", RecordFileText(kSamples));
        std::vector<std::string> arguments = {"sample", file};
        arguments.insert(arguments.end(), test.numbers.begin(), test.numbers.end());
        const Outcome run = RunCli(dir, arguments);
        const std::string name = ::testing::PrintToString(test.numbers);
        EXPECT_EQ(run.exit_code, test.exit_code) << name << run.err;
        std::string printed;
        for (const int sample : test.printed) printed += "Sample " + std::to_string(sample) + ": ";
        std::string starts;
        // Takes each output line up to and including its ": ", so the result is the run of "Sample
        // N: " prefixes; with empty output the loop never runs.
        for (std::size_t at = 0; at < run.out.size(); at = run.out.find('\n', at) + 1) {
            starts += run.out.substr(at, run.out.find(": ", at) + 2 - at);
        }
        EXPECT_EQ(starts, printed) << name << run.out;
        if (test.err.empty()) {
            EXPECT_EQ(run.err, "") << name;
        } else {
            EXPECT_NE(run.err.find(test.err), std::string::npos) << name << run.err;
        }
        // No --specific-r0 was given, so the report name holds 0.
        const std::filesystem::path report = dir.path() / "cohort_00_SpecBootLT 0_6.txt";
        ASSERT_EQ(std::filesystem::exists(report), test.report) << name;
        if (!test.report) continue;
        const std::string text = ReadFile(report);
        // The report must hold one entry for each sample printed, including those found before a
        // missing number.
        std::size_t entries = 0;
        for (std::size_t at = text.find("The specific bootstrap number is");
             at != std::string::npos; at = text.find("The specific bootstrap number is", at + 1)) {
            ++entries;
        }
        EXPECT_EQ(entries, test.printed.size()) << name << text;
    }
}

TEST(KorvexCli, SampleJsonIsOneDocument) {
    TempDir dir;
    const std::string file = dir.Write("cohort.txt", RecordFileText(kSamples));
    // Even when sample 1 is missing, standard output is one JSON document that holds sample 3 and
    // names the missing number, while the run exits with 2.
    const Outcome run = RunCli(dir, {"sample", file, "3", "1", "--json"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("Bootstrap sample 1 was not found."), std::string::npos) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["bootstrap_samples"], 3);
    EXPECT_EQ(document["not_found"], "1");
    EXPECT_TRUE(std::string(document["report"]).ends_with("cohort_00_SpecBootLT 0_6.txt"));
    ASSERT_EQ(document["samples"].size(), 1u);
    EXPECT_EQ(document["samples"][0]["sample"], 3);
    EXPECT_EQ(document["samples"][0]["multinomial_coefficient"], 1);
    EXPECT_EQ(document["samples"][0]["r0"], 0);
    EXPECT_EQ(document["samples"][0]["lambda"], 0.5);

    const Outcome whole = RunCli(dir, {"sample", file, "1", "2", "--json"});
    EXPECT_EQ(whole.exit_code, 0) << whole.err;
    // When every sample is found, not_found is null.
    EXPECT_EQ(nlohmann::json::parse(whole.out)["not_found"], nullptr);
    EXPECT_EQ(nlohmann::json::parse(whole.out)["samples"].size(), 2u);
}

TEST(KorvexCli, GeneratedFilesAreNamedSoThatReportsTakeTheCohortsName) {
    TempDir dir;
    // The generated name joins "cohort" and the individual count to a fixed suffix.
    const Outcome made = RunCli(dir, {"generate", "--samples", "40", "--individuals", "5"},
                                testing::InFolder(dir.path()));
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::string name = "cohort5_Bootstrap samples (file11).txt";
    EXPECT_TRUE(made.out.starts_with("Wrote " + name + ": 40 bootstrap samples")) << made.out;
    const Outcome run =
        RunCli(dir, {"a5", name, "--r0-rank", "0.5"}, testing::InFolder(dir.path()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The first output line is "R0 at rank 0.5: <value>"; its value is cut out between ": " and
    // the newline.
    const std::size_t r0_at = run.out.find(": ") + 2;
    const std::string r0 = run.out.substr(r0_at, run.out.find('\n') - r0_at);
    // The report base uses the cohort name "cohort5", not the whole file stem, and the R0 tag
    // built from the parsed value.
    const std::string base = "cohort5" + RateTag(Rate::kR0, ReadTypedNumber(r0).value);
    for (const char* ending : kReportEndings) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (base + ending))) << base << ending;
    }
}

TEST(KorvexCli, ExampleFilesFirstRunWritesReportsUnderTheCohortsName) {
    TempDir dir;
    const std::string name = "cohort20_Bootstrap samples (file11).txt";
    // A bundled example file copied from KORVEX_EXAMPLES must give reports named after its cohort
    // on its first run.
    std::filesystem::copy(std::filesystem::path(KORVEX_EXAMPLES) / name, dir.path() / name);
    const Outcome run = RunCli(dir, {"a5", name, "--r0", "2.25"}, testing::InFolder(dir.path()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "cohort20_R0 2.25_1_A5.txt"));
}

TEST(KorvexCli, BothProgramsAnswerVersionAndHelpWithoutADisplay) {
    TempDir dir;
    const std::string version = kProgramVersion;
    // Kept equal to the project's version, so this test fails whenever the version changes.
    EXPECT_EQ(version, "1.0.0");  // the project's version in CMake
    // Columns: program, option, the start of standard output.
    std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {KORVEX_CLI, "--version",
         "korvex-cli (Korvex A5) " + version + "\nrows of individuals: " + DescribeRowKernels() +
             "\n"},
        {KORVEX_CLI, "--help", "korvex-cli: the Korvex A5 analyses"},
    };
#ifdef KORVEX_DESKTOP
    // The desktop program is tried only when the build defines KORVEX_DESKTOP.
    cases.emplace_back(KORVEX_DESKTOP, "--version", "korvex (Korvex A5) " + version + "\n");
    cases.emplace_back(KORVEX_DESKTOP, "--help", "Usage: korvex [--help] [--version]\n");
#endif
    for (const auto& [program, option, start] : cases) {
        const Outcome run = RunProgram(
            dir, program, {option},
            testing::WithEnvironment("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"));
        EXPECT_EQ(run.exit_code, 0) << program << " " << option << ": " << run.err;
        EXPECT_TRUE(run.out.starts_with(start)) << program << " " << option << ": " << run.out;
        // The help text is checked only by its start; the version text must match in full.
        if (option == "--version") {
            EXPECT_EQ(run.out, start);
        }
    }
}

}  // namespace
}  // namespace korvex
