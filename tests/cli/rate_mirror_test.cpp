// SPDX-License-Identifier: GPL-3.0-or-later
// The lambda analysis is the R0 analysis of the other column: a generated
// file and its copy with the R0 and lambda of every sample swapped, each
// analysed by korvex-cli in one read with the rates swapped, agree in every
// figure of --json and in every row of --csv once its R0 and lambda columns
// are swapped back.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/cli_process.h"
#include "cli/csv_reader.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::CsvRow;
using testing::ReadFile;
using testing::RunCli;
using testing::TempDir;
using testing::WriteGeneratedFile;

// The record file's text with the R0 and lambda of each sample's line swapped.
std::string SwapRates(const std::string& text) {
    constexpr std::string_view kR0Label = ",\"R0\",";
    constexpr std::string_view kLambdaLabel = ",\"lambda\",";
    std::string swapped;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        const std::size_t r0_at = line.find(kR0Label);
        const std::size_t lambda_at = line.find(kLambdaLabel);
        if (r0_at == std::string::npos || lambda_at == std::string::npos) {
            swapped += line;
        } else {
            const std::size_t r0_from = r0_at + kR0Label.size();
            const std::size_t lambda_from = lambda_at + kLambdaLabel.size();
            swapped += line.substr(0, r0_from) + line.substr(lambda_from) +
                       std::string(kLambdaLabel) + line.substr(r0_from, lambda_at - r0_from);
        }
        swapped += text.substr(end, 2);
        start = end + 2;
    }
    return swapped;
}

// The options of korvex-cli a5 that ask for each rate.
struct RateOptions {
    const char* value;
    const char* rank;
    const char* json_name;  // "R0" or "lambda", as "rate" gives it
    const char* json_key;   // of the specific value
};
constexpr RateOptions kR0 = {"--r0", "--r0-rank", "R0", "specific_r0"};
constexpr RateOptions kLambda = {"--lambda", "--lambda-rank", "lambda", "specific_lambda"};

// One analysis asked for, by the rate it mirrors (the first file's): a rank
// or, when rank is empty, a value.
struct Asked {
    bool lambda;
    std::string rank;
    std::string value;
};

// Both percentiles, the median, the ends, a rank between, an R0 among the
// lambdas to show that the mirror holds both ways in one read, and a value
// that no life table has (the generator's lambdas have many digits).
const std::vector<Asked> kAsked = {
    {true, "0.025", ""}, {true, "0.975", ""}, {false, "0.5", ""}, {true, "0.5", ""},
    {true, "0", ""},     {true, "1", ""},     {true, "0.3", ""},  {true, "", "1.0123"},
};

std::vector<std::string> Arguments(const std::string& file, bool swapped) {
    std::vector<std::string> arguments = {"a5", file, "--json", "--csv"};
    for (const Asked& asked : kAsked) {
        const RateOptions& options = asked.lambda != swapped ? kLambda : kR0;
        arguments.push_back(asked.rank.empty() ? options.value : options.rank);
        arguments.push_back(asked.rank.empty() ? asked.value : asked.rank);
    }
    return arguments;
}

std::string ReportEndingIn(const nlohmann::json& analysis, std::string_view ending) {
    for (const auto& file : analysis["reports"]) {
        if (file.get<std::string>().ends_with(ending)) return file;
    }
    ADD_FAILURE() << "no file ending in " << ending;
    return "";
}

// What follows the first line of a hint: the nearest values and their counts.
std::string NearestValues(const std::string& hint) {
    return hint.substr(std::min(hint.find('\n'), hint.size()));
}

class RateMirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string name = "cohort10_Bootstrap samples (file11).txt";
        std::filesystem::create_directory(dir_.path() / "plain");
        std::filesystem::create_directory(dir_.path() / "swapped");
        const std::string plain_file = (dir_.path() / "plain" / name).string();
        WriteGeneratedFile(plain_file, 3000, 10, 11);
        const std::string swapped_file = (dir_.path() / "swapped" / name).string();
        dir_.Write("swapped/" + name, SwapRates(ReadFile(plain_file)));
        ASSERT_NE(ReadFile(plain_file), ReadFile(swapped_file));

        plain_ = RunCli(dir_, Arguments(plain_file, false));
        swapped_ = RunCli(dir_, Arguments(swapped_file, true));
        ASSERT_EQ(plain_.exit_code, 0) << plain_.err;
        ASSERT_EQ(swapped_.exit_code, 0) << swapped_.err;
        plain_document_ = nlohmann::json::parse(plain_.out);
        swapped_document_ = nlohmann::json::parse(swapped_.out);
        ASSERT_EQ(plain_document_["analyses"].size(), kAsked.size());
        ASSERT_EQ(swapped_document_["analyses"].size(), kAsked.size());
    }

    TempDir dir_;
    testing::Outcome plain_;
    testing::Outcome swapped_;
    nlohmann::json plain_document_;
    nlohmann::json swapped_document_;
};

TEST_F(RateMirrorTest, JsonFiguresAreThoseOfTheOtherColumnsAnalysis) {
    for (std::size_t i = 0; i < kAsked.size(); ++i) {
        const nlohmann::json& plain = plain_document_["analyses"][i];
        const nlohmann::json& swapped = swapped_document_["analyses"][i];
        SCOPED_TRACE(plain.dump());
        const RateOptions& plain_rate = kAsked[i].lambda ? kLambda : kR0;
        const RateOptions& swapped_rate = kAsked[i].lambda ? kR0 : kLambda;
        EXPECT_EQ(plain["rate"], plain_rate.json_name);
        EXPECT_EQ(swapped["rate"], swapped_rate.json_name);
        EXPECT_EQ(plain[plain_rate.json_key].get<double>(),
                  swapped[swapped_rate.json_key].get<double>());
        EXPECT_EQ(plain.contains("rank"), !kAsked[i].rank.empty());
        EXPECT_EQ(plain.value("rank", -1.0), swapped.value("rank", -1.0));
        for (const char* key :
             {"observed_count", "different_life_tables", "all_compositions_sum", "bootstrap_sum",
              "specific_sum", "probability_of_bootstrap", "probability_among_all",
              "probability_within_bootstrap", "expected_count"}) {
            ASSERT_TRUE(plain.contains(key)) << key;
            EXPECT_EQ(plain[key].get<double>(), swapped[key].get<double>()) << key;
        }
        EXPECT_EQ(plain["reports"].size(), swapped["reports"].size());
    }
    // The ranks found life tables, the value asked for none.
    EXPECT_GT(plain_document_["analyses"][0]["observed_count"].get<double>(), 0);
    EXPECT_EQ(plain_document_["analyses"][kAsked.size() - 1]["observed_count"], 0);
}

TEST_F(RateMirrorTest, CsvRowsAreThoseOfTheOtherColumnsAnalysisSwappedBack) {
    for (std::size_t i = 0; i < kAsked.size(); ++i) {
        const std::string plain_path = ReportEndingIn(plain_document_["analyses"][i], "_A5.csv");
        const std::string swapped_path =
            ReportEndingIn(swapped_document_["analyses"][i], "_A5.csv");
        const auto plain = testing::ReadCsv(ReadFile(plain_path));
        auto swapped = testing::ReadCsv(ReadFile(swapped_path));
        ASSERT_TRUE(plain && swapped) << plain_path;
        ASSERT_FALSE(plain->empty());
        EXPECT_EQ(plain->front(), swapped->front());  // the header
        ASSERT_EQ((*plain)[0][3], "R0");
        ASSERT_EQ((*plain)[0][4], "lambda");
        for (std::size_t row = 1; row < swapped->size(); ++row) {
            std::swap((*swapped)[row][3], (*swapped)[row][4]);
        }
        EXPECT_EQ(*plain, *swapped) << plain_path;
        // Named by the rate analysed, the same value.
        const std::string plain_name = std::filesystem::path(plain_path).filename().string();
        const std::string swapped_name = std::filesystem::path(swapped_path).filename().string();
        const std::string plain_tag = kAsked[i].lambda ? "cohort10_Lambda" : "cohort10_R0";
        const std::string swapped_tag = kAsked[i].lambda ? "cohort10_R0" : "cohort10_Lambda";
        ASSERT_TRUE(plain_name.starts_with(plain_tag)) << plain_name;
        ASSERT_TRUE(swapped_name.starts_with(swapped_tag)) << swapped_name;
        EXPECT_EQ(plain_name.substr(plain_tag.size()), swapped_name.substr(swapped_tag.size()));
    }
    // The percentiles of a file of 3000 life tables hold more than one.
    EXPECT_GT(testing::ReadCsv(ReadFile(ReportEndingIn(plain_document_["analyses"][0], "_A5.csv")))
                  ->size(),
              2u);
}

TEST_F(RateMirrorTest, AValueThatNoLifeTableHasGetsTheOtherColumnsNearestValues) {
    EXPECT_TRUE(
        plain_.err.starts_with("korvex-cli: no life table has the lambda 1.0123. The "
                               "lambdas of the file nearest to it:\n"))
        << plain_.err;
    EXPECT_TRUE(swapped_.err.starts_with(
        "korvex-cli: no life table has the R0 1.0123. The R0s of the file nearest to it:\n"))
        << swapped_.err;
    EXPECT_EQ(NearestValues(plain_.err), NearestValues(swapped_.err));
    EXPECT_GT(NearestValues(plain_.err).size(), 10u);
}

}  // namespace
}  // namespace korvex
