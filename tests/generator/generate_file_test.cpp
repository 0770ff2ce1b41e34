// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"
#include "common/decimal.h"
#include "common/errors.h"
#include "generator/generate_cohort.h"
#include "generator/generate_rates.h"
#include "support/test_files.h"

namespace korvex::generator {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Pairs the path of a written file with the summary that WriteBootstrapRecordFile returned for it,
// so a test can read the file back and check the printed rank texts against it.
struct Generated {
    std::string path;
    GenerateSummary summary;
};

// Leaves the condition at its default and puts the file under `name` inside the temporary folder;
// equal arguments with another name must give byte-identical files, as the first test checks.
Generated Generate(const TempDir& dir, std::int64_t samples, std::int32_t individuals,
                   std::uint64_t seed, const std::string& name = "boot.txt") {
    GenerateOptions options;
    options.samples = samples;
    options.individuals = individuals;
    options.seed = seed;
    options.out = (dir.path() / name).string();
    // The elements of a braced list are evaluated left to right, so the path is copied before the
    // file is written.
    return {options.out, WriteBootstrapRecordFile(options)};
}

// Reads the whole file as the A5 run does.
void Load(const std::string& path, RecordSet& records) {
    // The calls must come in file order: condition, counts, then samples 1 to sample_count, then
    // the trailer. The sample loop relies on ReadCounts having set sample_count.
    RecordFileReader file(path);
    records.set_condition(file.ReadCondition());
    file.ReadCounts(records);
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
    file.ReadTrailer();
}

// Splits on CR LF only, so a bare LF stays inside a line; for example "a\r\nb\r\n" gives {"a",
// "b"}, and start ends at 6, the text's size.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // A last line without CR LF is dropped from the result, and the test fails here.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// The R0 text of a sample line.
std::string R0Text(const std::string& line) {
    // 6 skips the six characters of `,"R0",`; the text runs up to `,"lambda",`, so
    // `...,"R0",1.25,"lambda",...` gives "1.25".
    const std::size_t from = line.find(",\"R0\",") + 6;
    return line.substr(from, line.find(",\"lambda\",") - from);
}

double Parse(const std::string& text) {
    // Starts at -1 so that a text ParseDecimal refuses yields an impossible rate next to the
    // failed expectation.
    double value = -1;
    EXPECT_EQ(ParseDecimal(text, value), DecimalStatus::kOk) << text;
    return value;
}

// Drops any exponent and counts digits from the first nonzero one, skipping the dot: "0.00125e3"
// gives 3, "100.5" gives 4, and a text of zeros gives 0. A leading sign is skipped with the
// leading zeros.
int SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    return static_cast<int>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                          mantissa.end(), [](char c) { return c != '.'; }));
}

// The same seed under different file names gives the same bytes, so neither the name nor anything
// but the options reaches the content.
TEST(Generate, SameSeedGivesSameBytesAndAnotherSeedOthers) {
    TempDir dir;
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
    // Four header lines, one line per sample and four trailer lines: 258 for 250 samples. Sample s
    // sits at index s + 3, so sample 250 is at 253.
    ASSERT_EQ(lines.size(), 4u + 250u + 4u);
    EXPECT_EQ(lines[2], "\"No condition for general bootstrap\"");
    EXPECT_EQ(lines[3], "\"Number of bootstrap samples (B)\",250,\"Bootstrap sample size (n)\",20");
    EXPECT_EQ(lines[4].rfind("\"Bootstrap sample no. 1\",", 0), 0u);
    EXPECT_EQ(lines[253].rfind("\"Bootstrap sample no. 250\",", 0), 0u);
    for (std::size_t k = 254; k < lines.size(); ++k) {
        // Checks only the shape of each trailer line: eight double quotes and three commas.
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), '"'), 8) << lines[k];
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ','), 3) << lines[k];
    }

    RecordSet records;
    ASSERT_NO_THROW(Load(options.out, records));
    EXPECT_EQ(records.condition(), options.condition);
    EXPECT_EQ(records.sample_count(), 250);
    EXPECT_EQ(records.sample_size(), 20);
    for (std::int32_t s = 1; s <= 250; ++s) {
        for (std::int32_t p = 1; p <= 20; ++p) {
            // Individual numbers are 1-based, from 1 to n.
            ASSERT_GE(records.individual(s, p), 1);
            ASSERT_LE(records.individual(s, p), 20);
        }
    }
}

TEST(Generate, NoSamplesGivesAFileWithoutSamplesAndNoRanks) {
    TempDir dir;
    const Generated generated = Generate(dir, 0, 10, 1);
    RecordSet records;
    ASSERT_NO_THROW(Load(generated.path, records));
    EXPECT_EQ(records.sample_count(), 0);
    // With no samples there is no R0 to rank, and the summary's low rank text stays empty.
    EXPECT_TRUE(generated.summary.r0_low.empty());
}

// A slow reference: the cohort comes first from the seed's random numbers, so
// it can be rebuilt, and every sample's rates recomputed from its individuals.
TEST(Generate, EverySampleCarriesTheRatesOfItsDrawnIndividuals) {
    TempDir dir;
    const std::int32_t n = 24;
    const Generated generated = Generate(dir, 400, n, 11);
    RecordSet records;
    Load(generated.path, records);
    // The same seed as the file, so MakeCohort draws the same cohort the generator drew before any
    // sample.
    Random random(11);
    const Cohort cohort = MakeCohort(n, random);
    const auto lines = Lines(ReadFile(generated.path));

    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        PooledSchedule schedule;
        for (std::int32_t p = 1; p <= n; ++p) {
            // Individual numbers are 1-based; the cohort's members are 0-based.
            schedule.Add(cohort.members[static_cast<std::size_t>(records.individual(s, p) - 1)]);
        }
        // The text holds at most 15 digits and reads back as the exact R0.
        const std::string text = R0Text(lines[static_cast<std::size_t>(s) + 3]);
        ASSERT_LE(SignificantDigits(text), 15) << text;
        // The printed text is the one RateText gives for its own value, so the text is unique for
        // that value.
        EXPECT_EQ(RateText(Parse(text)), text);
        // The file holds the R0 as printed, not the raw quotient. For example, 7 offspring over n
        // = 24 is compared after passing through RateText and Parse.
        EXPECT_EQ(records.r0(s), Parse(RateText(static_cast<double>(schedule.offspring) / n)))
            << "sample " << s;

        const double lambda = records.lambda(s);
        // Without offspring the Euler-Lotka sum has no root, and lambda is written as 0.
        if (schedule.offspring == 0) {
            EXPECT_EQ(lambda, 0) << "sample " << s;
            continue;
        }
        double sum = 0;
        for (std::size_t x = 0; x < schedule.eggs.size(); ++x) {
            // The eggs of day index x count at lambda^-(x + 1). The read-back lambda must bring
            // the sum to 1.
            sum += schedule.eggs[x] / n * std::pow(lambda, -static_cast<double>(x + 1));
        }
        EXPECT_NEAR(sum, 1, 1e-12) << "sample " << s;
    }
}

// Males and preadult deaths add nothing, so different draws meet at one R0,
// and a small cohort with few laying females has samples without any.
TEST(Generate, ManySamplesShareOneR0AndSmallCohortsHaveZeroR0) {
    TempDir dir;
    RecordSet small;
    Load(Generate(dir, 500, 6, 3, "small.txt").path, small);
    std::int32_t zero = 0;
    // A cohort of 6 with 500 draws must give at least one sample whose R0 is 0.
    for (std::int32_t s = 1; s <= small.sample_count(); ++s) zero += small.r0(s) == 0;
    EXPECT_GT(zero, 0);

    RecordSet records;
    Load(Generate(dir, 2000, 20, 3, "twenty.txt").path, records);
    // Exact double keys group the samples, which works because every R0 is read back from printed
    // text.
    std::map<double, std::vector<std::int32_t>> samples_of;
    for (std::int32_t s = 1; s <= records.sample_count(); ++s)
        samples_of[records.r0(s)].push_back(s);
    // Picks the R0 carried by the most samples; on a tie, the smallest such R0 comes first in key
    // order.
    const auto& [r0, shared] = *std::max_element(
        samples_of.begin(), samples_of.end(),
        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    EXPECT_GE(shared.size(), 20u) << "R0 " << r0;
    // The first 20 individuals of a sample, the sample size, sorted so that two draws compare as
    // multisets.
    const auto sorted = [&](std::int32_t s) {
        const auto individuals = records.individuals_of(s);
        std::vector<std::int16_t> row(individuals.begin(), individuals.begin() + 20);
        std::sort(row.begin(), row.end());
        return row;
    };
    // Two samples sharing the R0 drew different individuals, so equal R0s come from different
    // draws.
    EXPECT_NE(sorted(shared[0]), sorted(shared[1]));
}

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
    // The sample counts straddle the boundaries of RankPosition shown above.
    for (std::int64_t samples : {1, 39, 40, 401}) {
        const Generated generated = Generate(dir, samples, 15, 8);
        RecordSet records;
        Load(generated.path, records);
        std::vector<double> r0s;
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) r0s.push_back(records.r0(s));
        std::sort(r0s.begin(), r0s.end());
        const auto at = [&](std::int64_t per_mille) {
            // RankPosition is 1-based.
            return r0s[static_cast<std::size_t>(RankPosition(samples, per_mille) - 1)];
        };
        EXPECT_EQ(Parse(generated.summary.r0_low), at(25)) << samples;
        EXPECT_EQ(Parse(generated.summary.r0_high), at(975)) << samples;
    }
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Lists folders as well as files, so a left-over temporary file or folder changes the listing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // Sorted so that two listings compare equal however the iterator orders entries.
    std::sort(files.begin(), files.end());
    return files;
}

// Columns: what the case is, how it changes the options of a good file (`out`
// is a path in a fresh folder), a text the message must hold. Every refusal
// is a KorvexError and leaves the folder as it was.
struct RefusalCase {
    const char* what = "";
    // A plain function pointer: the table's lambdas capture nothing, so they convert to it.
    void (*change)(GenerateOptions& options) = nullptr;
    std::string message;
};

TEST(Generate, RefusedOptionsAndUnwritableFilesLeaveNothingBehind) {
    const RefusalCase cases[] = {
        {"missing folder",
         [](GenerateOptions& o) {
             // The expected message names "b.txt.tmp", so the file is written under that name
             // first.
             o.out =
                 (std::filesystem::path(o.out).parent_path() / "no such folder" / "b.txt").string();
         },
         "no such folder/b.txt.tmp\" cannot be created"},
        // The file is written in full, then cannot take the folder's name.
        {"name of a folder",
         [](GenerateOptions& o) {
             // The target name becomes a folder holding a subfolder. Both exist before the call
             // and are in the snapshot, so the written .tmp file must be gone afterwards.
             std::filesystem::create_directories(std::filesystem::path(o.out) / "inside");
         },
         "cannot be renamed to"},
        {"no individuals", [](GenerateOptions& o) { o.individuals = 0; }, "1 to 72, not 0"},
        {"negative individuals", [](GenerateOptions& o) { o.individuals = -3; }, "not -3"},
        {"one individual too many", [](GenerateOptions& o) { o.individuals = 73; }, "not 73"},
        {"negative samples", [](GenerateOptions& o) { o.samples = -1; }, "negative: -1"},
        {"quote in the condition", [](GenerateOptions& o) { o.condition = "a \"b\""; },
         "double quote"},
        {"CR in the condition", [](GenerateOptions& o) { o.condition = "a\rb"; }, "line break"},
        {"LF in the condition", [](GenerateOptions& o) { o.condition = "a\nb"; }, "line break"},
    };
    for (const auto& c : cases) {
        // A fresh folder per case, so one case's leftovers cannot hide another's.
        TempDir dir;
        GenerateOptions options;
        options.samples = 50;
        options.individuals = 10;
        options.out = (dir.path() / "boot.txt").string();
        c.change(options);
        // Taken after `change`, so folders a case makes itself count as the state to keep.
        const auto before = FilesUnder(dir.path());
        try {
            WriteBootstrapRecordFile(options);
            // ADD_FAILURE rather than FAIL lets the loop go on, and the folder check below still
            // runs for this case.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const KorvexError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
        EXPECT_EQ(FilesUnder(dir.path()), before) << c.what;
    }
}

// The largest cohort fills the longest lines: two-digit individual numbers up
// to 72, and the file reads back whole.
TEST(Generate, LargestCohortReadsBack) {
    TempDir dir;
    RecordSet records;
    Load(Generate(dir, 300, kMostIndividuals, 2).path, records);
    ASSERT_EQ(records.sample_size(), kMostIndividuals);
    // Matches the element type of individuals_of.
    std::int16_t highest = 0;
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        const auto row = records.individuals_of(s);
        highest = std::max(highest, *std::max_element(row.begin(), row.end()));
    }
    // In 300 samples the highest individual number, kMostIndividuals, is drawn at least once.
    EXPECT_EQ(highest, kMostIndividuals);
}

}  // namespace
}  // namespace korvex::generator
