// SPDX-License-Identifier: GPL-3.0-or-later
// Whole A5 analyses through the engine's requests, by R0 and by lambda; every
// report compared with bytes written out by hand.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "a5/all_compositions.h"
#include "a5/report_items.h"
#include "bootstrap/composition.h"
#include "common/number_text.h"
#include "korvex/record_file.h"
#include "korvex/specific_rate.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::RecordFileText;
using testing::RecordSample;
using testing::TempDir;
// Both rules are 72 characters wide. The equals rule follows each report heading and closes each
// entry of report 2. The dashes rule closes each entry of listings 1 and 6, as ListedLifeTable
// shows.
const std::string kEquals(72, '=');
const std::string kDashes(72, '-');

// Lines joined as a report holds them: each ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
    // An empty list gives an empty string. A line that itself starts with "\n", like the
    // total-time line, keeps that bare LF before its own CR LF.
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Each Run writes a record file into the temporary directory, reads it, analyses one specific rate
// and writes the A5 reports beside it. path_, records_ and result_ are overwritten by every Run,
// so a test that calls Run twice checks only the latest one.
class A5RunTest : public ::testing::Test {
  protected:
    // Reads the samples and analyses the specific value; the run takes 57 seconds.
    void Run(const std::vector<RecordSample>& samples, SpecificRate specific,
             const std::string& name = "run.txt", int sample_size = -1) {
        // sample_size is passed through to the file text. The empty-file test passes 4, and its
        // report then shows A = n^n = 4^4 = 256.
        path_ = dir_.Write(
            name, RecordFileText(samples, "AllBoot-Yes and KorvexMating-Yes", sample_size));
        NoProgress quiet;
        records_ = ReadRecordFile(path_, {}, quiet);
        // A fresh, empty SharedSums makes the analysis count C and the different values itself.
        // SharedSumsPreparedAheadGiveTheSameReports compares this path with sums prepared
        // beforehand.
        SharedSums sums;
        result_ = AnalyseSpecificRate(records_, specific, sums, quiet);
        // The fixed 57 seconds goes into every report and the final message as "Total time = 57
        // sec.", so whole reports can be compared byte for byte.
        WriteA5Reports(records_, result_, SpecificRateReportBase(path_, specific), 57);
    }
    void Run(const std::vector<RecordSample>& samples, double r0,
             const std::string& name = "run.txt", int sample_size = -1) {
        // R0 is the rate most tests analyse, so this overload only wraps the value in a
        // SpecificRate.
        Run(samples, {.rate = Rate::kR0, .value = r0}, name, sample_size);
    }
    std::string Report(const std::string& tag_and_ending) const {
        // Drops the 4 characters of ".txt" and appends the report's tag, e.g. "worked.txt" becomes
        // "worked_R0 1.5_1_A5.txt".
        return ReadFile(path_.substr(0, path_.size() - 4) + tag_and_ending);
    }
    std::string FinalMessage() const { return SpecificRateFinalMessage(result_, 57); }
    // Counts composition groups met more than once. The worked example has one such group, and
    // four samples of a single composition also give 1.
    std::int32_t Beeps() const { return result_.grouping.shared_compositions(); }

    TempDir dir_;
    std::string path_;
    RecordSet records_;
    SpecificRateResult result_;
};

// n = 3, B = 10: three life tables with R0 1.5, two of them with the same
// composition; the ten samples have four different compositions, whose
// coefficients 3, 6, 3 and 1 make C = 13.
const std::vector<RecordSample> kWorkedExample = {
    {{1, 1, 2}, "1.5", "1.1"}, {{1, 2, 3}, "1.5", "1.2"}, {{2, 3, 2}, "0.8", "0.9"},
    {{1, 1, 1}, "0", "0.5"},   {{2, 1, 1}, "1.5", "1.1"}, {{3, 2, 1}, "0.8", "0.9"},
    {{1, 2, 1}, "0", "0.5"},   {{2, 2, 3}, "2", "1.3"},   {{1, 1, 1}, "2", "1.3"},
    {{1, 3, 2}, "0.8", "0.9"},
};

// Builds one entry as listings 1 and 6 hold it: serial, sample number, the individuals line, R0,
// lambda and a closing dashes rule.
std::string ListedLifeTable(int serial, int sample, const std::string& individuals,
                            const std::string& r0, const std::string& lambda) {
    return Lines(
        {"\"Serial no. " + std::to_string(serial) + "\"",
         "\"Bootstrap Sample: " + std::to_string(sample) + "\"", individuals,
         "\"Net reproductive rate of bootstrap sample no. " + std::to_string(sample) + "\"", r0,
         "\"Finite rate of increase of bootstrap sample no. " + std::to_string(sample) + "\"",
         lambda, kDashes});
}

// Worked numbers: R0 1.5 selects samples 1, 2 and 5. Samples 1 and 5 both have counts 2,1,0 with
// coefficient 3!/(2!1!) = 3, and sample 2 has 1,1,1 with coefficient 6, so D = 9. Over all ten
// samples the distinct counts 2,1,0 / 1,1,1 / 0,2,1 / 3,0,0 give C = 3+6+3+1 = 13. With A = 27, E
// = 13/27, F = 9/27 and G = 9/13, and H = 10G.
TEST_F(A5RunTest, WorkedExample) {
    Run(kWorkedExample, 1.5, "worked.txt");

    // Listing 1 renumbers the selected samples 1, 2 and 5 as serials 1 to 3, in sample order.
    EXPECT_EQ(Report("_R0 1.5_1_A5.txt"),
              Lines({"The specific R0 is  1.5 ", kEquals}) +
                  ListedLifeTable(1, 1, " 1, 1, 2", " 1.5 ", " 1.1 ") +
                  ListedLifeTable(2, 2, " 1, 2, 3", " 1.5 ", " 1.2 ") +
                  ListedLifeTable(3, 5, " 2, 1, 1", " 1.5 ", " 1.1 ") +
                  Lines({"Total number of bootstrap life tables with the specific Ro is 3 "}));
    // Listing 6 holds the samples whose R0 is 0, here 4 and 7, under a heading that names 0 rather
    // than the specific value.
    EXPECT_EQ(Report("_R0 1.5_6_A5.txt"),
              Lines({"The specific R0 is  0 ", kEquals}) +
                  ListedLifeTable(1, 4, " 1, 1, 1", " 0 ", " 0.5 ") +
                  ListedLifeTable(2, 7, " 1, 2, 1", " 0 ", " 0.5 ") +
                  Lines({"Total number of bootstrap life tables with Ro = 0 is 2 "}));

    // The distinct values are R0 1.5, 0.8, 0 and 2 (four) and lambda 1.1, 1.2, 0.9, 0.5 and 1.3
    // (five). The same block heads both report 2 and the MNC report.
    const std::string totals = Lines({
        "Total number of bootstrap resamplings (B) is 10 ",
        "Bootstrap sample size is  3 ",
        "Total number of different Ro is 4 ",
        "Total number of different finite rate is 5 ",
        "Total number of bootstrap life tables with specific Ro 1.5  is 3 ",
        "Total number of different bootstrap life tables with specific Ro is 2 ",
    });
    // Report 2 has one entry per distinct composition, named by its first sample, and shows counts
    // rather than individuals. The "There are2life tables." line appears only for the composition
    // met twice.
    EXPECT_EQ(
        Report("_R0 1.5_2_A5.txt"),
        Lines({"The specific R0 is  1.5 ", kEquals}) + totals +
            Lines(
                {"\"Serial no. 1\"",
                 "\"Bootstrap Sample: 1\"",
                 "\"There are2life tables.\"",
                 " 2, 1, 0",
                 "\"The multinomial coefficient for the bootstrap sample no. 1\"",
                 "3",
                 "\"Net reproductive rate of bootstrap sample no. 1\"",
                 " 1.5 ",
                 "\"Finite rate of increase of bootstrap sample no. 1\"",
                 " 1.1 ",
                 kEquals,
                 "\"Serial no. 2\"",
                 "\"Bootstrap Sample: 2\"",
                 " 1, 1, 1",
                 "\"The multinomial coefficient for the bootstrap sample no. 2\"",
                 "6",
                 "\"Net reproductive rate of bootstrap sample no. 2\"",
                 " 1.5 ",
                 "\"Finite rate of increase of bootstrap sample no. 2\"",
                 " 1.2 ",
                 kEquals,
                 "MNC: Multinomial Coefficient.",
                 "Theo. MNC: Theoretical Multinomial Coefficient.",
                 "Total number of bootstrap resamplings (B) is 10 .",
                 "Bootstrap sample size (n) is 3 .",
                 "Total number of different Ro in 10 is 4 .",
                 "Total number of different finite rates in 10 is 5 .",
                 "Total number of bootstrap life tables in 10 with the specific Ro (= 1.5 ) is 3 .",
                 "Total number of different bootstrap life tables with specific Ro in 3 is 2 .",
                 " ",
                 "Sum of all theo. MNC (i.e., A = n^n = 3^ 3)= 27 .",
                 "Sum of all theo. MNC of 10 bootstrap samples, i.e., C = Sum[S(MNC)] = 13 .",
                 "Sum of MNC of specific Ro (= 1.5 ) i.e., D = S(MNC) = 9 ",
                 " ",
                 "Probability of this bootstrap in all possible combinations, i.e., E = C/A = "
                 "Sum{P[S(MNC)]} = 0.481481481481481 .",
                 "Probability of this specific Ro in all possible combinations, i.e., F = D/A = "
                 "P[S(MNC)] = 0.333333333333333 .",
                 "Probability of this specific Ro in this bootstrap, i.e., P[P] = G = D/C = "
                 "0.692307692307692 .",
                 " ",
                 "Expected counts of this R0 = H = G*B = 0.692307692307692 * 10 = 6.92307692307692 "
                 ".",
                 "Observed counts of this R0 = 3 .",
                 "There are two life tables with the same individual composition.",
                 "\nTotal time = 57 sec."}));
    // Each line of the MNC report is a serial and that composition's coefficient, 3 and 6, which
    // sum to D = 9.
    EXPECT_EQ(
        Report("_R0 1.5_5_MNC_A5.txt"),
        Lines({"\"This file contains all multin. coeff. of diff. life tables of spec. R0 =1.5\""}) +
            totals + Lines({"1,3", "2,6"}));

    EXPECT_EQ(FinalMessage(),
              "Data file ready!\nTotal time = 57 sec.\n\n"
              "Total number of life tables with R0 =1.5 is 3.\n"
              "Total number of different life tables with this R0 is 2.\n"
              "There are two life tables with the same individual composition.\n");
    EXPECT_EQ(Beeps(), 1);

    // The steps on the record set read.
    NoProgress quiet;
    EXPECT_EQ(SumOfDistinctCoefficients(records_, quiet), 13);
    // Grouping the selected samples 1, 2 and 5 sums each group's coefficient once, giving 9 = D.
    // Groups are ordered by their first sample, and the tally counts the samples in each.
    const Grouping grouping = GroupByComposition(records_, {1, 2, 5});
    EXPECT_EQ(grouping.coefficient_sum, 9);
    ASSERT_EQ(grouping.groups.size(), 2u);
    EXPECT_EQ(grouping.groups[0].first_sample, 1);
    EXPECT_EQ(grouping.groups[0].tally, 2);
    EXPECT_EQ(grouping.groups[1].first_sample, 2);
    EXPECT_EQ(grouping.groups[1].tally, 1);
    // Only the first of the two groups has a tally above one, hence 1.
    EXPECT_EQ(grouping.shared_compositions(), 1);
}

// The worked example by lambda: lambda 0.9 is the life tables 3, 6 and 10,
// two of them with one composition; the samples 4 and 7 have lambda 0 and -0.
TEST_F(A5RunTest, WorkedExampleByLambda) {
    // Giving samples 4 and 7 lambdas 0 and -0 checks that both land in the zero listing. The
    // distinct-lambda total stays at 5, not 6.
    std::vector<RecordSample> samples = kWorkedExample;
    samples[3].lambda = "0";
    samples[6].lambda = "-0";
    // Lambda 0.9 selects samples 3, 6 and 10. Sample 3 has counts 0,2,1 (coefficient 3), and
    // samples 6 and 10 share 1,1,1 (coefficient 6), so D is 9 again.
    Run(samples, {.rate = Rate::kLambda, .value = 0.9}, "worked.txt");

    const std::string heading = "The specific finite rate of increase (lambda) is ";
    // In the report name 0.9 is written ".9", without its leading zero.
    EXPECT_EQ(Report("_Lambda .9_1_A5.txt"),
              Lines({heading + " 0.9 ", kEquals}) +
                  ListedLifeTable(1, 3, " 2, 3, 2", " 0.8 ", " 0.9 ") +
                  ListedLifeTable(2, 6, " 3, 2, 1", " 0.8 ", " 0.9 ") +
                  ListedLifeTable(3, 10, " 1, 3, 2", " 0.8 ", " 0.9 ") +
                  Lines({"Total number of bootstrap life tables with the specific lambda is 3 "}));
    // The -0 of sample 7 is printed as 0 in its lambda column.
    EXPECT_EQ(Report("_Lambda .9_6_A5.txt"),
              Lines({heading + " 0 ", kEquals}) + ListedLifeTable(1, 4, " 1, 1, 1", " 0 ", " 0 ") +
                  ListedLifeTable(2, 7, " 1, 2, 1", " 0 ", " 0 ") +
                  Lines({"Total number of bootstrap life tables with lambda = 0 is 2 "}));

    const std::string totals = Lines({
        "Total number of bootstrap resamplings (B) is 10 ",
        "Bootstrap sample size is  3 ",
        "Total number of different lambdas is 5 ",
        "Total number of different R0s is 4 ",
        "Total number of bootstrap life tables with specific lambda 0.9  is 3 ",
        "Total number of different bootstrap life tables with specific lambda is 2 ",
    });
    // Here the shared composition is the second group, first met at sample 6, so its entry carries
    // the "There are2life tables." line.
    EXPECT_EQ(
        Report("_Lambda .9_2_A5.txt"),
        Lines({heading + " 0.9 ", kEquals}) + totals +
            Lines(
                {"\"Serial no. 1\"",
                 "\"Bootstrap Sample: 3\"",
                 " 0, 2, 1",
                 "\"The multinomial coefficient for the bootstrap sample no. 1\"",
                 "3",
                 "\"Net reproductive rate of bootstrap sample no. 1\"",
                 " 0.8 ",
                 "\"Finite rate of increase of bootstrap sample no. 1\"",
                 " 0.9 ",
                 kEquals,
                 "\"Serial no. 2\"",
                 "\"Bootstrap Sample: 6\"",
                 "\"There are2life tables.\"",
                 " 1, 1, 1",
                 "\"The multinomial coefficient for the bootstrap sample no. 2\"",
                 "6",
                 "\"Net reproductive rate of bootstrap sample no. 2\"",
                 " 0.8 ",
                 "\"Finite rate of increase of bootstrap sample no. 2\"",
                 " 0.9 ",
                 kEquals,
                 "MNC: Multinomial Coefficient.",
                 "Theo. MNC: Theoretical Multinomial Coefficient.",
                 "Total number of bootstrap resamplings (B) is 10 .",
                 "Bootstrap sample size (n) is 3 .",
                 "Total number of different lambdas in 10 is 5 .",
                 "Total number of different R0s in 10 is 4 .",
                 "Total number of bootstrap life tables in 10 with the specific lambda (= 0.9 ) "
                 "is 3 .",
                 "Total number of different bootstrap life tables with specific lambda in 3 is 2 .",
                 " ",
                 "Sum of all theo. MNC (i.e., A = n^n = 3^ 3)= 27 .",
                 "Sum of all theo. MNC of 10 bootstrap samples, i.e., C = Sum[S(MNC)] = 13 .",
                 "Sum of MNC of specific lambda (= 0.9 ) i.e., D = S(MNC) = 9 ",
                 " ",
                 "Probability of this bootstrap in all possible combinations, i.e., E = C/A = "
                 "Sum{P[S(MNC)]} = 0.481481481481481 .",
                 "Probability of this specific lambda in all possible combinations, i.e., F = D/A "
                 "= P[S(MNC)] = 0.333333333333333 .",
                 "Probability of this specific lambda in this bootstrap, i.e., P[P] = G = D/C = "
                 "0.692307692307692 .",
                 " ",
                 "Expected counts of this lambda = H = G*B = 0.692307692307692 * 10 = "
                 "6.92307692307692 .",
                 "Observed counts of this lambda = 3 .",
                 "There are two life tables with the same individual composition.",
                 "\nTotal time = 57 sec."}));
    EXPECT_EQ(Report("_Lambda .9_5_MNC_A5.txt"),
              Lines({"\"This file contains all multin. coeff. of diff. life tables of spec. lambda "
                     "=0.9\""}) +
                  totals + Lines({"1,3", "2,6"}));

    EXPECT_EQ(FinalMessage(),
              "Data file ready!\nTotal time = 57 sec.\n\n"
              "Total number of life tables with lambda =0.9 is 3.\n"
              "Total number of different life tables with this lambda is 2.\n"
              "There are two life tables with the same individual composition.\n");
    EXPECT_EQ(Beeps(), 1);
}

// Each rate's final message when every life table has a composition of its own.
TEST_F(A5RunTest, EveryCompositionOfItsOwnByEitherRate) {
    // The three samples have counts 1,1,1, then 2,1,0, then 0,0,3, so no composition repeats. The
    // lambda 1.5 case matches no sample, yet it still ends with the "different individual
    // compositions" line.
    const std::vector<RecordSample> samples = {
        {{1, 2, 3}, "1.5", "1.1"}, {{1, 1, 2}, "1.5", "1.1"}, {{3, 3, 3}, "1.5", "1.1"}};
    // Columns: what is analysed, the message's last two lines.
    const std::pair<SpecificRate, std::string> kCases[] = {
        {{.rate = Rate::kR0, .value = 1.5},
         "Total number of life tables with R0 =1.5 is 3.\n"
         "All life tables of this R0 have different individual compositions.\n"},
        {{.rate = Rate::kLambda, .value = 1.1},
         "Total number of life tables with lambda =1.1 is 3.\n"
         "All life tables of this lambda have different individual compositions.\n"},
        {{.rate = Rate::kLambda, .value = 1.5},
         "Total number of life tables with lambda =1.5 is 0.\n"
         "All life tables of this lambda have different individual compositions.\n"},
    };
    // Each case reuses "run.txt", so every Run rewrites the same record file and reports.
    for (const auto& [specific, ending] : kCases) {
        Run(samples, specific);
        EXPECT_TRUE(FinalMessage().ends_with("\n\n" + ending)) << FinalMessage();
    }
}

// No sample has R0 7: D = 0, so F, G and H print as 0, the MNC report has no entries and no group
// beeps.
TEST_F(A5RunTest, NoMatchingR0) {
    Run(kWorkedExample, 7);
    EXPECT_EQ(Report("_R0 7_1_A5.txt"),
              Lines({"The specific R0 is  7 ", kEquals,
                     "Total number of bootstrap life tables with the specific Ro is 0 "}));
    const std::string report = Report("_R0 7_2_A5.txt");
    EXPECT_NE(
        report.find(Lines({"Total number of different bootstrap life tables with specific Ro is 0 ",
                           "MNC: Multinomial Coefficient."})),
        std::string::npos);
    EXPECT_NE(report.find("F = D/A = P[S(MNC)] = 0 .\r\n"), std::string::npos);
    EXPECT_NE(report.find("G = D/C = 0 .\r\n"), std::string::npos);
    EXPECT_NE(report.find(Lines({"Expected counts of this R0 = H = G*B = 0 * 10 = 0 .",
                                 "Observed counts of this R0 = 0 .", "\nTotal time = 57 sec."})),
              std::string::npos);
    EXPECT_EQ(Report("_R0 7_5_MNC_A5.txt").find("\r\n1,"), std::string::npos);
    EXPECT_EQ(Beeps(), 0);
}

// A specific R0 of 0 selects exactly the zero samples, so listing 1 and listing 6 agree up to
// their total lines.
TEST_F(A5RunTest, SpecificR0OfZeroListsTheSameTablesTwice) {
    Run(kWorkedExample, 0);
    const std::string listing = Report("_R0 0_1_A5.txt");
    const std::string zero_listing = Report("_R0 0_6_A5.txt");
    const std::string total = "Total number of bootstrap life tables with";
    EXPECT_EQ(listing.substr(0, listing.find(total)),
              zero_listing.substr(0, zero_listing.find(total)));
    EXPECT_NE(listing.find("\"Bootstrap Sample: 7\""), std::string::npos);
    EXPECT_NE(zero_listing.find("Ro = 0 is 2 \r\n"), std::string::npos);
}

TEST_F(A5RunTest, AllSamplesOfOneCompositionBeepOnce) {
    // Four samples of individuals 2,1,2 all have counts 1,2,0, whose coefficient is 3!/(1!2!) = 3.
    // That makes C = 3, one group with tally 4, and 3 samples repeating the first.
    Run(std::vector<RecordSample>(4, RecordSample{{2, 1, 2}, "1.25", "1.1"}), 1.25);
    EXPECT_EQ(Beeps(), 1);
    NoProgress quiet;
    EXPECT_EQ(SumOfDistinctCoefficients(records_, quiet), 3);
    const std::string report = Report("_R0 1.25_2_A5.txt");
    EXPECT_NE(report.find("\"There are4life tables.\"\r\n 1, 2, 0\r\n"), std::string::npos);
    EXPECT_NE(report.find("There are 3 life tables with same composition of individuals.\r\n"),
              std::string::npos);
    EXPECT_EQ(FinalMessage(),
              "Data file ready!\nTotal time = 57 sec.\n\n"
              "Total number of life tables with R0 =1.25 is 4.\n"
              "Total number of different life tables with this R0 is 1.\n"
              "There are 3 life tables with same composition of individuals.\n");
}

TEST_F(A5RunTest, EveryCompositionOfItsOwn) {
    // Each life table here has a composition of its own, so report 2 has no "There are" line at
    // all.
    Run({{{1, 2, 3}, "1.5", "1"}, {{1, 1, 2}, "1.5", "1"}, {{3, 3, 3}, "1.5", "1"}}, 1.5);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Report("_R0 1.5_2_A5.txt").find("There are"), std::string::npos);
    EXPECT_NE(
        FinalMessage().find("All life tables of this R0 have different individual compositions.\n"),
        std::string::npos);
}

TEST_F(A5RunTest, ZeroAndMinusZeroAreOneValue) {
    // Two individuals per sample. 0 and -0 count as one R0, while 1E-320 is a distinct nonzero
    // value, so both rates have two different values.
    const std::vector<RecordSample> samples = {
        {{1, 2}, "0", "-0"}, {{2, 2}, "-0", "0"}, {{1, 1}, "1E-320", "0.5"}};
    Run(samples, 0);
    const Selection& selection = result_.selection;
    EXPECT_EQ(result_.different_values.of(Rate::kR0), 2);  // 0 and the smallest subnormal differ
    EXPECT_EQ(result_.different_values.of(Rate::kLambda), 2);
    EXPECT_EQ(CountDifferentValues(records_, Rate::kLambda), 2);
    EXPECT_EQ(selection.samples, (std::vector<std::int32_t>{1, 2}));
    EXPECT_NE(Report("_R0 0_6_A5.txt").find("Ro = 0 is 2 \r\n"), std::string::npos);

    // Analysing lambda -0.0 selects samples 1 and 2 (lambdas -0 and 0). The same samples also make
    // up the zero listing.
    Run(samples, {.rate = Rate::kLambda, .value = -0.0});
    EXPECT_EQ(result_.selection.samples, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(result_.selection.zero_samples, (std::vector<std::int32_t>{1, 2}));
    // -0 is named 0, as the R0 -0 is.
    EXPECT_NE(Report("_Lambda 0_6_A5.txt").find("lambda = 0 is 2 \r\n"), std::string::npos);
}

TEST_F(A5RunTest, R0BelowOneLosesItsZeroInTheNames) {
    // 0.85 is named ".85" in all four report names.
    Run(kWorkedExample, 0.85);
    for (const char* ending : {"_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(path_.substr(0, path_.size() - 4) + "_R0 .85" + ending))
            << ending;
    }
}

TEST_F(A5RunTest, NoSamplesWritesZeroForTheUndefinedRatios) {
    // With no samples C is 0, so G = D/C is undefined. The report must print 0 rather than nan or
    // inf, while A still uses the given size 4.
    Run({}, 1, "empty.txt", 4);
    const std::string report = Report("_R0 1_2_A5.txt");
    EXPECT_NE(report.find("C = Sum[S(MNC)] = 0 .\r\n"), std::string::npos);
    EXPECT_NE(report.find("G = D/C = 0 .\r\n"), std::string::npos);
    EXPECT_NE(report.find("H = G*B = 0 * 0 = 0 .\r\n"), std::string::npos);
    EXPECT_NE(report.find("(i.e., A = n^n = 4^ 4)= 256 .\r\n"), std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);
    EXPECT_EQ(report.find("inf"), std::string::npos);
}

TEST_F(A5RunTest, SeventyTwoIndividualsFillLinesOfTwenty) {
    // Individuals 1 to 72, each drawn once, give 72 counts of 1. These make lines of 20, 20, 20
    // and 12 and a coefficient of 72!/1 = 72!, printed as at the end of the file.
    std::vector<int> all(72);
    for (int i = 0; i < 72; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    Run({{all, "2", "1.2"}}, 2);
    const std::string listing = Report("_R0 2_1_A5.txt");
    std::string expected;
    for (int i = 1; i <= 72; ++i) {
        expected += " " + std::to_string(i);
        expected += (i % 20 == 0 || i == 72) ? "\r\n" : ",";
    }
    EXPECT_NE(listing.find("\"Bootstrap Sample: 1\"\r\n" + expected + "\"Net"), std::string::npos);
    EXPECT_NE(Report("_R0 2_2_A5.txt").find("\r\n6.12344583768861E+103\r\n"), std::string::npos);
    EXPECT_NE(Report("_R0 2_5_MNC_A5.txt").find("\r\n1,6.12344583768861E+103\r\n"),
              std::string::npos);
}

// With three individuals per sample, 0, 4, -2 and 72 all fall outside 1..3. The message must name
// sample 2 and position 2, counted from 1.
TEST_F(A5RunTest, IndividualsOutsideTheCohortAreAnErrorNamingTheirPlace) {
    // individual number, as the message names it
    for (const int individual : {0, 4, -2, 72}) {
        try {
            Run({{{1, 2, 3}, "1.5", "1"}, {{2, individual, 1}, "1.5", "1"}}, 1.5);
            ADD_FAILURE() << individual << " was taken";
        } catch (const AnalysisError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Bootstrap sample 2"), std::string::npos) << message;
            EXPECT_NE(
                message.find("individual number " + std::to_string(individual) + " at position 2"),
                std::string::npos)
                << message;
        }
        // The analysis fails before any report is begun.
        EXPECT_FALSE(
            std::filesystem::exists(path_.substr(0, path_.size() - 4) + "_R0 1.5_1_A5.txt"));
    }
}

// Many samples, counted in blocks by two threads and looked up in order: C
// must have the bits of the plain sum over a map, each composition's
// coefficient added at its first sample. Small n repeats compositions across
// the blocks; n = 72 hardly ever does.
RecordSet ManySamples(std::int32_t samples, std::int32_t n, std::uint64_t seed) {
    // Resize fixes the sample count and n before StoreIndividuals fills sample s from the first n
    // entries of row.
    RecordSet records;
    records.Resize(samples, n);
    // A linear congruential step from a fixed seed makes each set repeatable. Bits 33 and up,
    // taken modulo n, give individuals 1..n.
    std::uint64_t state = seed;
    std::array<std::int16_t, RecordLimits::kMostIndividuals> row{};
    for (std::int32_t s = 1; s <= samples; ++s) {
        for (std::int32_t p = 0; p < n; ++p) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            row[static_cast<std::size_t>(p)] =
                static_cast<std::int16_t>(1 + (state >> 33u) % static_cast<std::uint64_t>(n));
        }
        records.StoreIndividuals(s, row.data());
    }
    return records;
}

// bit_cast compares the exact bits, so a C that differs from the plain sum only in its last
// rounding bit still fails.
TEST(SumOfDistinctCoefficients, ManyBlocksGiveThePlainSumInSampleOrder) {
    for (const std::int32_t n : {3, 9, 72}) {
        const RecordSet records = ManySamples(100'003, n, 7);
        std::map<Composition, bool> met;
        double plain = 0;
        Composition counts{};
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
            CountComposition(records, s, counts);
            // emplace succeeds only the first time a composition is met, so its coefficient is
            // added once, at its first sample.
            if (met.emplace(counts, true).second) {
                plain += MultinomialCoefficient(Factorial(n), counts.data(), n);
            }
        }
        NoProgress quiet;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SumOfDistinctCoefficients(records, quiet)),
                  std::bit_cast<std::uint64_t>(plain))
            << "n = " << n;
    }
}

// What the analyses of one read share, counted ahead as the page counts it
// while it shows the file, is what an analysis counts itself: the reports
// are the same bytes.
TEST_F(A5RunTest, SharedSumsPreparedAheadGiveTheSameReports) {
    // Reports 1, 2, 5 and 6 are read after the analysis counts its own sums, then compared with a
    // second run on sums prepared ahead.
    const SpecificRate specific{.rate = Rate::kR0, .value = 1.5};
    const std::string kEndings[] = {"_R0 1.5_1_A5.txt", "_R0 1.5_2_A5.txt", "_R0 1.5_5_MNC_A5.txt",
                                    "_R0 1.5_6_A5.txt"};
    Run(kWorkedExample, specific, "worked.txt");
    std::vector<std::string> counted_by_the_analysis;
    for (const std::string& ending : kEndings) {
        counted_by_the_analysis.push_back(Report(ending));
        EXPECT_FALSE(counted_by_the_analysis.back().empty()) << ending;
    }

    NoProgress quiet;
    SharedSums sums;
    PrepareSharedSums(records_, sums, quiet);
    // The prepared sums equal the worked example's C = 13 and its 4 and 5 distinct values.
    EXPECT_EQ(sums.bootstrap_sum, 13.0);
    ASSERT_TRUE(sums.different_values.has_value());
    EXPECT_EQ(sums.different_values->of(Rate::kR0), 4);
    EXPECT_EQ(sums.different_values->of(Rate::kLambda), 5);
    result_ = AnalyseSpecificRate(records_, specific, sums, quiet);
    WriteA5Reports(records_, result_, SpecificRateReportBase(path_, specific), 57);
    for (std::size_t i = 0; i < std::size(kEndings); ++i) {
        EXPECT_EQ(Report(kEndings[i]), counted_by_the_analysis[i]) << kEndings[i];
    }
}

TEST(SumOfDistinctCoefficients, FirstIndividualOutsideTheCohortInALateBlockIsNamed) {
    // n = 5. Sample 70001 holds 9 at position 3, and the later sample 99999 holds 0 at position 1.
    // The error must name the earlier sample, not whichever block is counted first.
    RecordSet records = ManySamples(100'003, 5, 11);
    records.set_path("many.txt");
    const std::array<std::int16_t, 5> bad{1, 2, 9, 4, 5};
    const std::array<std::int16_t, 5> later{0, 2, 3, 4, 5};
    records.StoreIndividuals(70'001, bad.data());
    records.StoreIndividuals(99'999, later.data());
    NoProgress quiet;
    try {
        SumOfDistinctCoefficients(records, quiet);
        ADD_FAILURE() << "taken";
    } catch (const AnalysisError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("Bootstrap sample 70001 of \"many.txt\" holds the individual number "
                            "9 at position 3."),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(A5RunTest, AReportThatCannotBeCreatedIsAnErrorNamingThePath) {
    const std::string base = (dir_.path() / "blocked").string();
    // A directory with the exact name of report 2 makes that file impossible to create, so the
    // write fails with "Is a directory".
    std::filesystem::create_directory(base + "_R0 1.5_2_A5.txt");
    try {
        Run(kWorkedExample, 1.5, "blocked.txt");
        ADD_FAILURE() << "the report was written";
    } catch (const ReportWriteError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "The report file \"" + base + "_R0 1.5_2_A5.txt\" cannot be created: Is a directory.");
    }
    // The listings are written before it, whole.
    EXPECT_NE(Report("_R0 1.5_6_A5.txt").find("Ro = 0 is 2 \r\n"), std::string::npos);
}

// n, the number of counts on each line
struct LineBreakCase {
    // The expected counts per line, e.g. n = 21 gives 20 then 1.
    int n;
    std::vector<int> per_line;
};

TEST(TwentyPerLine, BreaksAfterEveryTwentiethNumber) {
    const LineBreakCase kCases[] = {
        {1, {1}}, {19, {19}}, {20, {20}}, {21, {20, 1}}, {40, {20, 20}}, {72, {20, 20, 20, 12}},
    };
    // All counts are 1, so the number of '1' characters on a line is the number of counts it
    // holds.
    const std::vector<std::uint8_t> ones(72, 1);
    for (const auto& c : kCases) {
        const std::string lines = TwentyPerLine(ones.data(), c.n);
        std::vector<int> counted;
        // Splits the text at each CR LF. Every line, including the last, must end in a count and
        // not a comma.
        for (std::size_t start = 0; start < lines.size();) {
            const std::size_t end = lines.find("\r\n", start);
            const std::string line = lines.substr(start, end - start);
            counted.push_back(static_cast<int>(std::count(line.begin(), line.end(), '1')));
            EXPECT_NE(line.back(), ',') << c.n;
            start = end + 2;
        }
        EXPECT_EQ(counted, c.per_line) << "n = " << c.n;
    }
}

// The composition's own coefficient visits only counts of 3 and more, and the
// remembering one (one for each n, kept across the rounds, so that it both
// meets sequences again and loses them to others) looks them up: their bits
// must be those of the plain division in order, whatever the counts.
TEST(MultinomialCoefficient, CompositionGivesTheBitsOfThePlainDivisions) {
    // One remembering calculator per n from 1 to 72, built on first use; index 0 stays empty.
    std::vector<std::optional<MultinomialCoefficients>> remembering(73);
    std::uint64_t state = 12345;
    // A xorshift generator with a fixed seed, so every round is repeatable.
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 100000; ++round) {
        const auto n = static_cast<std::int32_t>(1 + next() % 72);
        Composition counts{};
        // Draws of n out of n, sometimes all on a few individuals.
        const std::uint64_t spread = 1 + next() % static_cast<std::uint64_t>(n);
        for (std::int32_t draw = 0; draw < n; ++draw) ++counts[next() % spread];
        if (round % 7 == 0) counts[static_cast<std::size_t>(n) % 72] += 3;  // beyond n: ignored
        // The plain division over the raw array is the reference every other form must equal bit
        // for bit.
        const double plain = MultinomialCoefficient(Factorial(n), counts.data(), n);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(MultinomialCoefficient(Factorial(n), counts, n)),
                  std::bit_cast<std::uint64_t>(plain))
            << "round " << round << ", n = " << n;
        auto& coefficients = remembering[static_cast<std::size_t>(n)];
        // The calculator is kept across rounds, so later rounds of the same n meet sequences it
        // has already remembered.
        if (!coefficients) coefficients.emplace(n);
        // The second lookup must return the same bits as the first, whether the value was just
        // computed or remembered.
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(coefficients->Of(counts)),
                      std::bit_cast<std::uint64_t>(plain))
                << "round " << round << ", n = " << n << ", again " << again;
        }
    }
}

TEST(MultinomialCoefficient, OrderOfDivisionsFixesTheRounding) {
    Composition counts{};
    counts[0] = 3;
    counts[1] = 2;
    counts[2] = 1;
    // 6!/(3!·2!·1!) = 720/12 = 60 exactly.
    EXPECT_EQ(MultinomialCoefficient(Factorial(6), counts, 6), 60);
    // One individual drawn n times: n!/2/3/.../n is not always exactly 1.
    for (int n : {1, 3, 20, 38, 39, 70, 71, 72}) {
        Composition one{};
        one[0] = static_cast<std::uint8_t>(n);
        // For n of 39 or 71, dividing n! in turn by 2, 3, ... n rounds to just below 1, and the
        // text must show 0.999999999999999.
        const bool below_one = n == 39 || n == 71;
        EXPECT_EQ(StandardNumberText(MultinomialCoefficient(Factorial(n), one, n)),
                  below_one ? "0.999999999999999" : "1")
            << "n = " << n;
    }
    // The same text as the single-composition coefficient of the 72-individual run.
    EXPECT_EQ(StandardNumberText(Factorial(72)), "6.12344583768861E+103");
}

}  // namespace
}  // namespace korvex
