// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli a5 --every-r0 and --every-lambda as a user runs them: the files
// they leave, the summary, the JSON document, and the tables read back by
// this program's CSV reader, by pandas and by R, each to the doubles of the
// engine's pass.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/cli_process.h"
#include "cli/csv_reader.h"
#include "korvex/every_value.h"
#include "korvex/record_file.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::CsvRow;
using testing::ReadDouble;
using testing::ReadFile;
using testing::RunCli;
using testing::RunProgram;
using testing::Succeeds;
using testing::TempDir;
using testing::WriteGeneratedFile;

// The name's blanks and parentheses reach korvex-cli intact only because RunProgram quotes each
// argument.
const std::string kExampleName = "cohort20_Bootstrap samples (file11).txt";

// The bits are compared, not the values, so -0 and 0 differ and every last bit must agree.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The readers of the tables are installed by scripts/setup; elsewhere a test
// without one is skipped, under scripts/test it fails.
bool ReadersRequired() {
    // Only whether the variable is set counts, not its value.
    return std::getenv("KORVEX_REQUIRE_READERS") != nullptr;
}

// Every table of both rates, as the engine's pass makes them.
std::vector<EveryValueTable> TablesInProcess(const std::string& path) {
    // The same read and pass korvex-cli makes, run in this process: its tables are what the CLI's
    // files must hold.
    NoProgress quiet;
    const RecordSet records = ReadRecordFile(path, {}, quiet);
    SharedSums sums;
    return AnalyseEveryValue(records, {Rate::kR0, Rate::kLambda}, sums, quiet);
}

// A row's seven numbers in the order of the CSV's columns.
std::vector<double> Numbers(const EveryValueTable& table, const ValueRow& row) {
    // The three derived figures come from FiguresOf. The counts are cast because every column is
    // read as a double.
    const SummaryFigures figures = table.FiguresOf(row);
    return {row.value,
            static_cast<double>(row.observed_count),
            static_cast<double>(row.different_life_tables),
            row.specific_sum,
            figures.probability_among_all,
            figures.probability_within_bootstrap,
            figures.expected_count};
}

class EveryValueCliTest : public ::testing::Test {
  protected:
    // The example is copied into the temporary folder so that the CLI writes its files beside the
    // copy.
    void SetUp() override {
        std::filesystem::copy(std::string(KORVEX_EXAMPLES) + "/" + kExampleName,
                              dir_.path() / kExampleName);
        path_ = (dir_.path() / kExampleName).string();
        tables_ = TablesInProcess(path_);
    }

    std::string CsvPath(Rate rate) const { return EveryValueCsvPath(path_, rate); }

    TempDir dir_;
    std::string path_;
    std::vector<EveryValueTable> tables_;
};

TEST_F(EveryValueCliTest, WritesTheTablesBesideTheFileAndNoReportPerValue) {
    const testing::Outcome run =
        RunCli(dir_, {"a5", path_, "--every-r0", "--every-lambda", "--r0", "2.25", "--plot"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        // What korvex-cli wrote, not the test's own files of its output.
        const std::string name = entry.path().filename().string();
        // Only names starting with "cohort20" are kept, which leaves out the test's own files.
        if (name.starts_with("cohort20")) files.insert(name);
    }
    std::set<std::string> expected = {kExampleName};
    for (const std::string rate : {"R0", "Lambda"}) {
        for (const std::string ending : {".csv", ".svg", ".png"}) {
            expected.insert("cohort20_every " + rate + "_A5" + ending);
        }
    }
    // The one analysis asked for, with its four reports and its picture.
    for (const std::string ending :
         {"_1_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt", "_6_A5.txt", "_A5.svg", "_A5.png"}) {
        expected.insert("cohort20_R0 2.25" + ending);
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(CsvPath(Rate::kR0), (dir_.path() / "cohort20_every R0_A5.csv").string());
}

TEST_F(EveryValueCliTest, PrintsASummaryOfEachTable) {
    // The flags are given lambda first, yet the summary must still put R0 first.
    const testing::Outcome run = RunCli(dir_, {"a5", path_, "--every-lambda", "--every-r0"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // In the order the engine tables them, R0 first; the sums of the example.
    for (const std::string line : {"Every R0: 60 different R0s among 300 life tables.\n",
                                   "  sum of observed counts S: 300 against B = 300\n",
                                   "  sum of expected counts H: 300 against B = 300\n",
                                   "  compositions with more than one R0: 0\n",
                                   "Every lambda: 60 different lambdas among 300 life tables.\n",
                                   "  compositions with more than one lambda: 0\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    EXPECT_LT(run.out.find("Every R0"), run.out.find("Every lambda"));
}

TEST_F(EveryValueCliTest, TellsOfACompositionUnderTwoR0s) {
    const std::string fixture = (dir_.path() / "shared_composition.txt").string();
    std::filesystem::copy(testing::DataFile("shared_composition.txt"), fixture);
    // In this file one composition is counted under more than one R0. The R0 table's sum of
    // specific sums D (65) then exceeds C (41), while lambda's equals it.
    const testing::Outcome run = RunCli(dir_, {"a5", fixture, "--every-r0", "--every-lambda"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const std::string line : {"  sum of observed counts S: 8 against B = 8\n",
                                   "  sum of specific sums D: 65 against C = 41\n",
                                   "  compositions with more than one R0: 1\n",
                                   "  sum of specific sums D: 41 against C = 41\n",
                                   "  compositions with more than one lambda: 0\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
}

TEST_F(EveryValueCliTest, TheCsvAndTheJsonHoldTheDoublesOfThePass) {
    const testing::Outcome run =
        RunCli(dir_, {"a5", path_, "--r0-rank", "0.025", "--every-r0", "--every-lambda", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // --json puts the document on standard output. Output that is not JSON makes parse throw,
    // which fails the test.
    const nlohmann::json document = nlohmann::json::parse(run.out);
    ASSERT_EQ(document["distributions"].size(), 2u);
    // The distributions are expected in the order of tables_: R0 first, then lambda.
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const EveryValueTable& table = tables_[t];
        const nlohmann::json& json = document["distributions"][t];
        SCOPED_TRACE(json["rate"].get<std::string>());
        EXPECT_EQ(json["rate"], t == 0 ? "R0" : "lambda");
        EXPECT_EQ(json["values"], table.rows.size());
        EXPECT_EQ(json["report"], CsvPath(table.rate));
        EXPECT_EQ(Bits(json["expected_sum"].get<double>()), Bits(table.expected_sum));
        EXPECT_EQ(json["compositions_with_several_values"], 0);
        const std::optional<std::vector<CsvRow>> csv =
            testing::ReadCsv(ReadFile(CsvPath(table.rate)));
        ASSERT_TRUE(csv);
        // One header row plus one row per distinct value.
        ASSERT_EQ(csv->size(), table.rows.size() + 1);
        EXPECT_EQ(csv->front(), (CsvRow{"value", "observed_count", "different_life_tables",
                                        "specific_sum", "probability_among_all",
                                        "probability_within_bootstrap", "expected_count"}));
        EXPECT_EQ(json["columns"].get<CsvRow>(), csv->front());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<double> numbers = Numbers(table, table.rows[r]);
            for (std::size_t c = 0; c < numbers.size(); ++c) {
                // Each cell read back from the CSV, and each JSON number, must equal the engine's
                // double bit for bit.
                EXPECT_EQ(Bits(ReadDouble((*csv)[r + 1][c])), Bits(numbers[c])) << r << " " << c;
                EXPECT_EQ(Bits(json["rows"][r][c].get<double>()), Bits(numbers[c]))
                    << r << " " << c;
            }
        }
    }
    // The analysis of the same read shares C, and its figures are its row's.
    const nlohmann::json& analysis = document["analyses"][0];
    // Only the row whose value equals the analysed R0 exactly is checked; when no row matches, the
    // loop checks nothing.
    const double value = analysis["specific_r0"];
    for (const ValueRow& row : tables_[0].rows) {
        if (row.value != value) continue;
        const SummaryFigures figures = tables_[0].FiguresOf(row);
        EXPECT_EQ(analysis["observed_count"], row.observed_count);
        EXPECT_EQ(Bits(analysis["bootstrap_sum"].get<double>()), Bits(tables_[0].bootstrap_sum));
        EXPECT_EQ(Bits(analysis["expected_count"].get<double>()), Bits(figures.expected_count));
    }
}

TEST_F(EveryValueCliTest, AskingForNothingIsStillAUsageError) {
    // Without --r0, --lambda or an every-flag, korvex-cli must exit with 2 and name the cause.
    const testing::Outcome run = RunCli(dir_, {"a5", path_});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("name at least one R0 or lambda"), std::string::npos) << run.err;
}

// The tables of the example and of a generated file of many lambdas, and the
// bits of each of their cells as the engine has them, one line per cell as
// the reader scripts print them.
class EveryValueReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(std::string(KORVEX_EXAMPLES) + "/" + kExampleName,
                              dir_.path() / kExampleName);
        const std::string generated = (dir_.path() / "cohort30.txt").string();
        // A second input from the generator, read alongside the example.
        WriteGeneratedFile(generated, 20'000, 30, 31);
        for (const std::string& path : {(dir_.path() / kExampleName).string(), generated}) {
            const testing::Outcome run = RunCli(dir_, {"a5", path, "--every-r0", "--every-lambda"});
            ASSERT_EQ(run.exit_code, 0) << run.err;
            // A file's number is its place in files_, the same number AddExpected writes and the
            // scripts receive in argument order.
            for (const EveryValueTable& table : TablesInProcess(path)) {
                files_.push_back(EveryValueCsvPath(path, table.rate));
                AddExpected(files_.size() - 1, table);
            }
        }
    }

    void AddExpected(std::size_t file, const EveryValueTable& table) {
        static const char* const kColumns[] = {
            "value",         "observed_count",        "different_life_tables",
            "specific_sum",  "probability_among_all", "probability_within_bootstrap",
            "expected_count"};
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<double> numbers = Numbers(table, table.rows[r]);
            for (std::size_t c = 0; c < numbers.size(); ++c) {
                // The buffer holds 16 hex digits plus the terminator. %016llx zero-pads, so 1.0
                // prints as 3ff0000000000000.
                char bits[17];
                std::snprintf(bits, sizeof bits, "%016llx",
                              static_cast<unsigned long long>(Bits(numbers[c])));
                // Each expected line has five words: csv, file, row, column and bits.
                expected_ << "csv " << file << " " << r << " " << kColumns[c] << " " << bits
                          << "\n";
            }
        }
    }

    // The reader's lines, blanks at their ends taken away.
    static std::string Lines(const std::string& out) {
        // The words are regrouped five to a line, so whatever blanks or line endings a reader
        // prints between them don't count.
        std::istringstream in(out);
        std::ostringstream lines;
        std::string word;
        int words = 0;
        while (in >> word) {
            lines << word << (++words % 5 == 0 ? "\n" : " ");
        }
        return lines.str();
    }

    TempDir dir_;
    std::vector<std::string> files_;
    std::ostringstream expected_;
};

TEST_F(EveryValueReadersTest, PandasReadsTheSameDoubles) {
    // The system's Python, which the Debian package of pandas serves, when
    // the first python3 on the path has no pandas.
    std::string python;
    // First the python3 on the path, then the system one.
    for (const std::string candidate : {"python3", "/usr/bin/python3"}) {
        if (Succeeds(candidate + " -c 'import pandas'")) {
            python = candidate;
            break;
        }
    }
    if (python.empty()) {
        // FAIL returns from the test, so the skip is reached only when readers aren't required.
        if (ReadersRequired()) FAIL() << "pandas is not installed";
        GTEST_SKIP() << "pandas is not installed";
    }
    // The script path is joined at compile time, so KORVEX_TEST_CLI_DIR must be a string literal.
    std::vector<std::string> arguments = {KORVEX_TEST_CLI_DIR "/read_every_value.py"};
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    const testing::Outcome read = RunProgram(dir_, python, arguments);
    ASSERT_EQ(read.exit_code, 0) << read.err;
    EXPECT_EQ(Lines(read.out), expected_.str());
}

TEST_F(EveryValueReadersTest, RsReadCsvReadsTheSameDoubles) {
    // command -v fails when no Rscript is on the path.
    if (!Succeeds("command -v Rscript")) {
        if (ReadersRequired()) FAIL() << "R is not installed";
        GTEST_SKIP() << "R is not installed";
    }
    // --vanilla comes before the script so that Rscript takes it as its own option.
    std::vector<std::string> arguments = {"--vanilla", KORVEX_TEST_CLI_DIR "/read_every_value.R"};
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    const testing::Outcome read = RunProgram(dir_, "Rscript", arguments);
    ASSERT_EQ(read.exit_code, 0) << read.err;
    EXPECT_EQ(Lines(read.out), expected_.str());
}

}  // namespace
}  // namespace korvex
