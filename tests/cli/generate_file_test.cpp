/*
 * Tests that the generator writes a bootstrap record file whose samples, rates and printed ranks
 * can be checked from outside. Each test calls WriteBootstrapRecordFile with GenerateOptions,
 * either directly or through Generate, and then reads the file back with BootstrapFile in the
 * order Load follows, or splits its raw text on CR LF. The rate test rebuilds the cohort from the
 * same seed and recomputes R0 and lambda for every sample. The other tests check that the output
 * depends only on the seed, the line layout, the case with no samples, the rank positions, and
 * that a write that fails leaves the folder empty.
 */
#include "cli/generate_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bootstrap/bootstrap_file.h"
#include "cli/generate_cohort.h"
#include "cli/generate_rates.h"
#include "common/decimal.h"
#include "support/test_files.h"

namespace korvex::cli {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Keeps the path the writer was given together with the summary it returned, so a test can reread
// the file and also check r0_low and r0_high.
struct Generated {
    std::string path;
    GenerateSummary summary;
};

// Sets only the sample count, individuals, seed and output path; every other option keeps its
// default. Different names let several files share one TempDir.
Generated Generate(const TempDir& dir, std::int64_t samples, std::int32_t individuals,
                   std::uint64_t seed, const std::string& name = "boot.txt") {
    GenerateOptions options;
    options.samples = samples;
    options.individuals = individuals;
    options.seed = seed;
    options.out = (dir.path() / name).string();
    return {options.out, WriteBootstrapRecordFile(options)};
}

// Reads the whole file as the A5 run does.
void Load(const std::string& path, lifetabl& lt) {
    BootstrapFile file(path);
    // The steps must run in this order: condition, counts, samples, trailer. ReadCounts sets
    // BootCount, which bounds the sample loop, so with zero samples the loop never runs and
    // ReadTrailer follows ReadCounts directly.
    lt.BootCondition = file.ReadCondition();
    file.ReadCounts(lt);
    for (std::int32_t s = 1; s <= lt.BootCount; ++s) file.ReadSample(lt, s);
    file.ReadTrailer();
}

// Splits only on CR LF, so a bare LF stays inside a line. If text remains after the last CR LF,
// the test fails; for example "a\r\nb\r\n" gives {"a", "b"} and start ends at 6, the size.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// The R0 text of a sample line.
std::string R0Text(const std::string& line) {
    // Adding 6 skips the marker ,"R0", which is six characters, so the substring starts at the
    // first character of the value and ends just before ,"lambda",.
    const std::size_t from = line.find(",\"R0\",") + 6;
    return line.substr(from, line.find(",\"lambda\",") - from);
}

double Parse(const std::string& text) {
    double value = -1;
    // The test fails for any text that ParseDecimal does not accept with kOk; the message shows
    // the text.
    EXPECT_EQ(ParseDecimal(text, value), DecimalStatus::kOk) << text;
    return value;
}

// Counts the digits from the first nonzero digit to the end of the mantissa, skipping the point
// and dropping any exponent. For example "0.001250e3" has the mantissa "0.001250" and gives 4
// (1250, trailing zero included). An all-zero mantissa gives 0.
int SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    return static_cast<int>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                          mantissa.end(), [](char c) { return c != '.'; }));
}

TEST(Generate, SameSeedGivesSameBytesAndAnotherSeedOthers) {
    TempDir dir;
    // Seed 5 twice must give identical bytes, and seed 6 must change them, so the output depends
    // on the seed alone.
    const auto first = ReadFile(Generate(dir, 200, 30, 5, "a.txt").path);
    EXPECT_EQ(first, ReadFile(Generate(dir, 200, 30, 5, "b.txt").path));
    EXPECT_NE(first, ReadFile(Generate(dir, 200, 30, 6, "c.txt").path));
}

TEST(Generate, LayoutReadsBackAsARecordFile) {
    TempDir dir;
    GenerateOptions options;
    options.samples = 250;
    options.individuals = 20;
    options.condition = "No condition for general bootstrap";
    options.out = (dir.path() / "boot.txt").string();
    WriteBootstrapRecordFile(options);

    const auto lines = Lines(ReadFile(options.out));
    // Four header lines, one line per sample and four trailer lines; sample s sits at index s + 3.
    ASSERT_EQ(lines.size(), 4u + 250u + 4u);
    EXPECT_EQ(lines[2], "\"No condition for general bootstrap\"");
    EXPECT_EQ(lines[3], "\"Number of bootstrap samples (B)\",250,\"Bootstrap sample size (n)\",20");
    EXPECT_EQ(lines[4].rfind("\"Bootstrap sample no. 1\",", 0), 0u);
    EXPECT_EQ(lines[253].rfind("\"Bootstrap sample no. 250\",", 0), 0u);
    // 254 = 4 + 250 is the first trailer line. Each trailer line must have 8 quote marks and 3
    // commas.
    for (std::size_t k = 254; k < lines.size(); ++k) {
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), '"'), 8) << lines[k];
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ','), 3) << lines[k];
    }

    lifetabl lt;
    ASSERT_NO_THROW(Load(options.out, lt));
    EXPECT_EQ(lt.BootCondition, options.condition);
    EXPECT_EQ(lt.BootCount, 250);
    EXPECT_EQ(lt.BootSampleSize, 20);
    // Every drawn individual must be a 1-based number between 1 and n (here 20).
    for (std::int32_t s = 1; s <= 250; ++s) {
        for (std::int32_t p = 1; p <= 20; ++p) {
            ASSERT_GE(lt.BootIndividual(s, p), 1);
            ASSERT_LE(lt.BootIndividual(s, p), 20);
        }
    }
}

TEST(Generate, NoSamplesGivesAFileWithoutSamplesAndNoRanks) {
    TempDir dir;
    const Generated generated = Generate(dir, 0, 10, 1);
    lifetabl lt;
    ASSERT_NO_THROW(Load(generated.path, lt));
    EXPECT_EQ(lt.BootCount, 0);
    // With no samples there is nothing to rank, so the summary leaves the low rank text empty.
    EXPECT_TRUE(generated.summary.r0_low.empty());
}

// A slow reference: the cohort comes first from the seed's random numbers, so
// it can be rebuilt, and every sample's rates recomputed from its individuals.
TEST(Generate, EverySampleCarriesTheRatesOfItsDrawnIndividuals) {
    TempDir dir;
    const std::int32_t n = 24;
    const Generated generated = Generate(dir, 400, n, 11);
    lifetabl lt;
    Load(generated.path, lt);
    // The same seed replays the writer's random stream; MakeCohort takes its numbers first, so
    // this cohort matches the one the samples were drawn from.
    Random random(11);
    const Cohort cohort = MakeCohort(n, random);
    const auto lines = Lines(ReadFile(generated.path));

    for (std::int32_t s = 1; s <= lt.BootCount; ++s) {
        PooledSchedule schedule;
        for (std::int32_t p = 1; p <= n; ++p) {
            // BootIndividual is 1-based, while members is indexed from 0.
            schedule.Add(cohort.members[static_cast<std::size_t>(lt.BootIndividual(s, p) - 1)]);
        }
        // The text holds at most 15 digits and reads back as the exact R0.
        const std::string text = R0Text(lines[static_cast<std::size_t>(s) + 3]);
        ASSERT_LE(SignificantDigits(text), 15) << text;
        EXPECT_EQ(RateText(Parse(text)), text);
        // R0 is offspring / n passed through RateText and read back. For example 7 offspring with
        // n 24 gives 0.2916..., stored as its printed text of at most 15 digits, not as the exact
        // quotient.
        EXPECT_EQ(lt.BootR0(s), Parse(RateText(static_cast<double>(schedule.offspring) / n)))
            << "sample " << s;

        const double lambda = lt.BootLambda(s);
        // With no offspring there is no root of the sum below, so the writer must store lambda as
        // 0.
        if (schedule.offspring == 0) {
            EXPECT_EQ(lambda, 0) << "sample " << s;
            continue;
        }
        double sum = 0;
        // The sum of eggs[x] / n × lambda^-(x + 1) over the ages x + 1 (the Euler–Lotka sum) must
        // equal 1 to within 1e-12 at the stored lambda.
        for (std::size_t x = 0; x < schedule.eggs.size(); ++x) {
            sum += schedule.eggs[x] / n * std::pow(lambda, -static_cast<double>(x + 1));
        }
        EXPECT_NEAR(sum, 1, 1e-12) << "sample " << s;
    }
}

// Males and preadult deaths add nothing, so different draws meet at one R0,
// and a small cohort with few laying females has samples without any.
TEST(Generate, ManySamplesShareOneR0AndSmallCohortsHaveZeroR0) {
    TempDir dir;
    lifetabl small;
    Load(Generate(dir, 500, 6, 3, "small.txt").path, small);
    std::int32_t zero = 0;
    // Six individuals over 500 samples: at least one sample must draw no laying female, giving R0
    // 0.
    for (std::int32_t s = 1; s <= small.BootCount; ++s) zero += small.BootR0(s) == 0;
    EXPECT_GT(zero, 0);

    lifetabl lt;
    Load(Generate(dir, 2000, 20, 3, "twenty.txt").path, lt);
    std::map<double, std::vector<std::int32_t>> samples_of;
    // Groups sample numbers by their exact R0 value.
    for (std::int32_t s = 1; s <= lt.BootCount; ++s) samples_of[lt.BootR0(s)].push_back(s);
    // Finds the largest group; on a tie max_element keeps the first group, which is the smallest
    // R0 because the map is ordered.
    const auto& [r0, shared] = *std::max_element(
        samples_of.begin(), samples_of.end(),
        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    EXPECT_GE(shared.size(), 20u) << "R0 " << r0;
    // A sample's 20 individual numbers in sorted order, that is its composition whatever the draw
    // order. The code reads them from consecutive addresses starting at BootIndividual(s, 1).
    const auto sorted = [&](std::int32_t s) {
        std::vector<std::int16_t> row(&lt.BootIndividual(s, 1), &lt.BootIndividual(s, 1) + 20);
        std::sort(row.begin(), row.end());
        return row;
    };
    // Two samples with the same R0 but different compositions: equal R0s arise from different
    // draws.
    EXPECT_NE(sorted(shared[0]), sorted(shared[1]));
}

// Every row fits floor(count × per mille / 1000) + 1. For example 300 at 25 gives 7.5, so position
// 8, and 39 at 25 gives 0.975, so position 1. The two-million rows leave fractions of 0.05 and
// 0.95.
TEST(Generate, RankPositions) {
    // Columns: number of values, per mille, 1-based position.
    const std::int64_t cases[][3] = {
        {1, 25, 1},    {1, 975, 1},  {39, 25, 1},     {39, 975, 39},        {40, 25, 2},
        {40, 975, 40}, {300, 25, 8}, {300, 975, 293}, {2000002, 25, 50001}, {2000002, 975, 1950002},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankPosition(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
    }
}

TEST(Generate, PrintedRanksAreTheSortedR0sAtTheirPositions) {
    TempDir dir;
    // Sample counts 1, 39, 40 and 401 put the positions on both sides of a step, as the
    // RankPositions table shows for 39 and 40.
    for (std::int64_t samples : {1, 39, 40, 401}) {
        const Generated generated = Generate(dir, samples, 15, 8);
        lifetabl lt;
        Load(generated.path, lt);
        std::vector<double> r0s;
        for (std::int32_t s = 1; s <= lt.BootCount; ++s) r0s.push_back(lt.BootR0(s));
        std::sort(r0s.begin(), r0s.end());
        const auto at = [&](std::int64_t per_mille) {
            return r0s[static_cast<std::size_t>(RankPosition(samples, per_mille) - 1)];
        };
        // The printed rank texts must parse to the sorted R0s at the positions RankPosition gives.
        EXPECT_EQ(Parse(generated.summary.r0_low), at(25)) << samples;
        EXPECT_EQ(Parse(generated.summary.r0_high), at(975)) << samples;
    }
}

TEST(Generate, AFileThatCannotBeWrittenLeavesNothingBehind) {
    TempDir dir;
    GenerateOptions options;
    // The output path points into a folder that does not exist, so the write must fail.
    options.out = (dir.path() / "no such folder" / "boot.txt").string();
    try {
        WriteBootstrapRecordFile(options);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The error message must name the path.
        EXPECT_NE(std::string(error.what()).find(options.out), std::string::npos) << error.what();
    }
    // Nothing at all may remain in the folder, not even a partly written file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace korvex::cli
