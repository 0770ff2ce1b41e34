// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON document and the CSV files of korvex-cli a5 read back by other
// programs' parsers (nlohmann, a small RFC 4180 reader, Python's json and csv
// modules, R's read.csv): every number they hold is the number the analysis
// computed, which the reports print.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bootstrap/record_file_loading.h"
#include "cli/cli_process.h"
#include "cli/csv_reader.h"
#include "common/report_line.h"
#include "korvex/record_file.h"
#include "korvex/specific_rate.h"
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

// The analyses korvex-cli is asked for, done again in this process on a copy
// of the file in another folder: what every output must hold.
struct Truth {
    // The records as read in this process. Their path points into the "truth" folder.
    RecordSet records;
    // One result per R0, in the order the CLI reported its analyses.
    std::vector<SpecificRateResult> analyses;
};

// Reads the copy with default options and a quiet reporter. It then analyses each R0 in turn,
// passing the same SharedSums to every analysis.
std::unique_ptr<Truth> AnalyseInProcess(const std::string& path, const std::vector<double>& r0s) {
    auto truth = std::make_unique<Truth>();
    NoProgress quiet;
    truth->records = ReadRecordFile(path, {}, quiet);
    SharedSums sums;
    for (const double r0 : r0s) {
        truth->analyses.push_back(
            AnalyseSpecificRate(truth->records, {.rate = Rate::kR0, .value = r0}, sums, quiet));
    }
    return truth;
}

// The numbers of analysis i that the JSON document must hold, by their keys.
std::vector<std::pair<std::string, double>> JsonFigures(const Truth& truth, std::size_t i) {
    const SummaryFigures& figures = truth.analyses[i].figures;
    return {
        {"specific_r0", truth.analyses[i].specific.value},
        {"observed_count", figures.observed_count},
        {"different_life_tables", figures.different_life_tables},
        {"all_compositions_sum", figures.all_compositions_sum},
        {"bootstrap_sum", figures.bootstrap_sum},
        {"specific_sum", figures.specific_sum},
        {"probability_of_bootstrap", figures.probability_of_bootstrap},
        {"probability_among_all", figures.probability_among_all},
        {"probability_within_bootstrap", figures.probability_within_bootstrap},
        {"expected_count", figures.expected_count},
    };
}

class A5OutputsTest : public ::testing::Test {
  protected:
    // A generated file of 600 life tables of 9 individuals, analysed by
    // korvex-cli at two ranks and at an R0 that no life table has.
    void SetUp() override {
        const std::filesystem::path file = dir_.path() / "cohort9.txt";
        // 600 samples of 9 individuals, written next to where the CLI will put its reports.
        WriteGeneratedFile(file, 600, 9, 5);
        std::filesystem::create_directory(dir_.path() / "truth");
        std::filesystem::copy(file, dir_.path() / "truth" / "cohort9.txt");

        // Two ranks and one fixed R0 give three analyses. The JSON goes to standard output, and
        // the CSV files go beside the reports.
        run_ = RunCli(dir_, {"a5", file.string(), "--r0-rank", "0.025", "--r0-rank", "0.5", "--r0",
                             "0.123", "--json", "--csv"});
        ASSERT_EQ(run_.exit_code, 0) << run_.err;
        document_ = nlohmann::json::parse(run_.out);
        // One analysis per request, in the order given: rank 0.025, rank 0.5, then R0 0.123.
        ASSERT_EQ(document_["analyses"].size(), 3u);
        std::vector<double> r0s;
        // The specific R0s are taken from the CLI's JSON, so how a rank selects an R0 is not
        // redone here. Only the figures that follow from a given R0 are checked independently.
        for (const auto& analysis : document_["analyses"]) r0s.push_back(analysis["specific_r0"]);
        truth_ = AnalyseInProcess((dir_.path() / "truth" / "cohort9.txt").string(), r0s);
    }

    // Returns the first report path of the analysis that ends with the given suffix. If none does,
    // it adds a non-fatal failure and returns "", and the reads that follow fail visibly.
    std::string FileOf(std::size_t analysis, std::string_view ending) const {
        for (const auto& file : document_["analyses"][analysis]["reports"]) {
            if (file.get<std::string>().ends_with(ending)) return file;
        }
        ADD_FAILURE() << "no file ending in " << ending;
        return "";
    }

    TempDir dir_;
    testing::Outcome run_;
    nlohmann::json document_;
    std::unique_ptr<Truth> truth_;
};

TEST_F(A5OutputsTest, JsonHoldsTheFiguresOfTheReports) {
    EXPECT_EQ(document_["file"], (dir_.path() / "cohort9.txt").string());
    EXPECT_EQ(document_["bootstrap_samples"], 600);
    EXPECT_EQ(document_["sample_size"], 9);
    // Exact equality: 0.025 and 0.5 read from the JSON must parse to the same doubles as these
    // literals.
    EXPECT_EQ(document_["analyses"][0]["rank"].get<double>(), 0.025);
    EXPECT_EQ(document_["analyses"][1]["rank"].get<double>(), 0.5);
    // The analysis asked for by a fixed R0 carries no rank key.
    EXPECT_FALSE(document_["analyses"][2].contains("rank"));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& analysis = document_["analyses"][i];
        SCOPED_TRACE(analysis.dump());
        // Exactly the doubles the analysis computed.
        for (const auto& [key, value] : JsonFigures(*truth_, i)) {
            // EXPECT_EQ rather than a tolerance: the JSON must carry every double to the last bit.
            EXPECT_EQ(analysis[key].get<double>(), value) << key;
        }
        // And the report prints them.
        const std::string report = ReadFile(FileOf(i, "_2_A5.txt"));
        // B is taken as a double so PrintedLine formats it the same way the report does.
        const double b = document_["bootstrap_samples"].get<double>();
        // The expected lines are rebuilt with the report's own formatter from the JSON values.
        // Together with the equality checks above, this ties the printed numbers to the computed
        // ones.
        const std::string kLines[] = {
            PrintedLine{"Sum of all theo. MNC of", b, "bootstrap samples, i.e., C = Sum[S(MNC)] =",
                        analysis["bootstrap_sum"].get<double>(), "."}
                .str(),
            PrintedLine{"Probability of this specific Ro in this bootstrap, i.e., P[P] = G = D/C =",
                        analysis["probability_within_bootstrap"].get<double>(), "."}
                .str(),
            PrintedLine{"Expected counts of this R0 = H = G*B =",
                        analysis["probability_within_bootstrap"].get<double>(), "*", b, "=",
                        analysis["expected_count"].get<double>(), "."}
                .str(),
            PrintedLine{"Observed counts of this R0 =", analysis["observed_count"].get<double>(),
                        "."}
                .str(),
        };
        for (const std::string& line : kLines) {
            EXPECT_NE(report.find(line), std::string::npos) << line;
        }
    }
    // No life table has R0 0.123, so its observed count is 0 and a warning goes to standard error.
    EXPECT_EQ(document_["analyses"][2]["observed_count"], 0);
    EXPECT_NE(run_.err.find("no life table has the R0 0.123"), std::string::npos) << run_.err;
}

TEST_F(A5OutputsTest, CsvHoldsTheDifferentLifeTablesInTheReportsOrder) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string path = FileOf(i, "_A5.csv");
        // The report base comes from the truth's record path and specific R0. Only its filename is
        // kept, because the CLI writes beside the original file, not inside "truth".
        const std::filesystem::path truth_base =
            SpecificRateReportBase(truth_->records.path(), truth_->analyses[i].specific);
        EXPECT_EQ(path, (dir_.path() / truth_base.filename()).string() + "_A5.csv");
        const auto rows = testing::ReadCsv(ReadFile(path));
        ASSERT_TRUE(rows.has_value()) << path;
        ASSERT_FALSE(rows->empty());
        // Six fixed columns, then one per individual, i1 to i9 for n = 9.
        const CsvRow header = {
            "group", "first_sample", "tally", "R0", "lambda", "multinomial_coefficient",
            "i1",    "i2",           "i3",    "i4", "i5",     "i6",
            "i7",    "i8",           "i9"};
        EXPECT_EQ(rows->front(), header);
        const auto& groups = truth_->analyses[i].grouping.groups;
        // One row per group plus the header, with nothing after the last group.
        ASSERT_EQ(rows->size(), groups.size() + 1);
        const std::string coefficients = ReadFile(FileOf(i, "_5_MNC_A5.txt"));
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const CsvRow& row = (*rows)[g + 1];
            ASSERT_EQ(row.size(), header.size());
            // Groups are numbered from 1 in the order the analysis lists them.
            EXPECT_EQ(ReadDouble(row[0]), static_cast<double>(g + 1));
            EXPECT_EQ(ReadDouble(row[1]), groups[g].first_sample);
            EXPECT_EQ(ReadDouble(row[2]), groups[g].tally);
            EXPECT_EQ(ReadDouble(row[3]), groups[g].r0);
            EXPECT_EQ(ReadDouble(row[4]), groups[g].lambda);
            EXPECT_EQ(ReadDouble(row[5]), groups[g].coefficient);
            for (std::size_t k = 0; k < 9; ++k) {
                EXPECT_EQ(ReadDouble(row[6 + k]), groups[g].composition[k]) << "i" << k + 1;
            }
            // The coefficient report's line for the same group.
            const std::string line =
                WrittenLine().Number(static_cast<double>(g + 1)).Number(ReadDouble(row[5])).str();
            EXPECT_NE(coefficients.find(line), std::string::npos) << line;
        }
    }
}

// The lines read_outputs.py prints for the truth: the bits of every double.
std::string ExpectedPythonLines(const Truth& truth, const std::vector<std::vector<CsvRow>>& csvs) {
    std::ostringstream lines;
    // The bits are printed as an int64, so the comparison is exact and does not depend on any
    // decimal printing.
    const auto bits = [](double value) { return std::bit_cast<std::int64_t>(value); };
    for (std::size_t i = 0; i < truth.analyses.size(); ++i) {
        for (const auto& [key, value] : JsonFigures(truth, i)) {
            lines << "json " << i << " " << key << " " << bits(value) << "\n";
        }
    }
    for (std::size_t file = 0; file < csvs.size(); ++file) {
        const auto& groups = truth.analyses[file].grouping.groups;
        const CsvRow& header = csvs[file].front();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // The values are listed in the header's column order. Position c therefore matches
            // header[c], whose name is taken from the CSV itself.
            std::vector<double> values = {static_cast<double>(g + 1),
                                          static_cast<double>(groups[g].first_sample),
                                          static_cast<double>(groups[g].tally),
                                          groups[g].r0,
                                          groups[g].lambda,
                                          groups[g].coefficient};
            for (std::size_t k = 0; k < 9; ++k) values.push_back(groups[g].composition[k]);
            for (std::size_t c = 0; c < header.size(); ++c) {
                lines << "csv " << file << " " << g << " " << header[c] << " " << bits(values[c])
                      << "\n";
            }
        }
    }
    return lines.str();
}

TEST_F(A5OutputsTest, PythonsJsonAndCsvModulesReadTheSameDoubles) {
    // Skipped, not failed, when python3 is absent.
    if (!Succeeds("command -v python3")) GTEST_SKIP() << "python3 is not installed";
    const std::string json_path = dir_.Write("document.json", run_.out);
    // The script path comes from the KORVEX_TEST_CLI_DIR build definition. Its arguments are the
    // JSON path followed by the three CSV paths.
    std::vector<std::string> arguments = {KORVEX_TEST_CLI_DIR "/read_outputs.py", json_path};
    std::vector<std::vector<CsvRow>> csvs;
    for (std::size_t i = 0; i < 3; ++i) {
        arguments.push_back(FileOf(i, "_A5.csv"));
        csvs.push_back(*testing::ReadCsv(ReadFile(arguments.back())));
    }
    const testing::Outcome python = RunProgram(dir_, "python3", arguments);
    ASSERT_EQ(python.exit_code, 0) << python.err;
    // The whole output is compared as one string, so every line, its order and their count must
    // match.
    EXPECT_EQ(python.out, ExpectedPythonLines(*truth_, csvs));
}

TEST_F(A5OutputsTest, RsReadCsvReadsTheTablesWithoutOptions) {
    if (!Succeeds("command -v Rscript")) GTEST_SKIP() << "R is not installed";
    std::vector<std::string> arguments = {"--vanilla", KORVEX_TEST_CLI_DIR "/read_outputs.R"};
    for (std::size_t i = 0; i < 3; ++i) arguments.push_back(FileOf(i, "_A5.csv"));
    const testing::Outcome r = RunProgram(dir_, "Rscript", arguments);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Per cell: file, row, column name, value with 17 digits.
    std::map<std::string, double> cells;
    std::istringstream lines(r.out);
    std::string word, file, row, column, value;
    // Each output line has five words. The first is read into `word` and not used in the key; the
    // rest give file, row, column and value.
    while (lines >> word >> file >> row >> column >> value) {
        cells[file + " " + row + " " + column] = ReadDouble(value);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& groups = truth_->analyses[i].grouping.groups;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::string at = std::to_string(i) + " " + std::to_string(g) + " ";
            // Presence is asserted first. The map's operator[] would otherwise insert a 0 for a
            // missing cell and compare against that.
            ASSERT_TRUE(cells.contains(at + "multinomial_coefficient")) << at << r.out;
            EXPECT_EQ(cells[at + "group"], static_cast<double>(g + 1));
            EXPECT_EQ(cells[at + "tally"], groups[g].tally);
            EXPECT_EQ(cells[at + "i9"], groups[g].composition[8]);
            // R's own number reader may miss the last bit of a long decimal.
            for (const auto& [name, truth] :
                 {std::pair{"R0", groups[g].r0}, std::pair{"lambda", groups[g].lambda},
                  std::pair{"multinomial_coefficient", groups[g].coefficient}}) {
                // The tolerance is relative, 1e-15 of the value. For a truth of 0 it is 0, so an
                // exact match is then required.
                EXPECT_NEAR(cells[at + name], truth, std::abs(truth) * 1e-15) << at << name;
            }
        }
        // No row beyond the groups.
        EXPECT_FALSE(
            cells.contains(std::to_string(i) + " " + std::to_string(groups.size()) + " group"));
    }
}

}  // namespace
}  // namespace korvex
