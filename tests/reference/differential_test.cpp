// SPDX-License-Identifier: GPL-3.0-or-later
// The program's readers against the reference reader on thousands of random
// record files and mutations of them. The seeds are fixed, so a failure
// repeats; the message shows the file's bytes.

#include "reference/differential.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/random.h"
#include "support/test_files.h"

namespace korvex::reference {
namespace {

using testing::Random;

// Numbers as record files write them, and the corners of the number rules.
const char* const kNumbers[] = {
    "0",
    "1",
    "7",
    "72",
    "-3",
    "+5",
    "2.5",
    "3.5",
    "-2.5",
    "0.5",
    "1.5E+2",
    "1e-3",
    ".5",
    "5.",
    "12abc",
    "NaN",
    "Inf",
    "-inf",
    "nan",
    "1e",
    "1e+",
    ".",
    "-",
    "",
    "0x1A",
    "1,5",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "32767.5",
    "-32768.5",
    "65536",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "2147483647.5",
    "1E999",
    "-1E999",
    "1e-999",
    "4.9e-324",
    "2.4703282292062328e-324",
    "2.2250738585072011e-308",
    "1.7976931348623157e308",
    "1.7976931348623159e308",
    "179769313486231580793728971405301e276",
    "2.50000000000000000001",
    "3.49999999999999999999",
    "0.50000000000000000001",
    "0.49999999999999999999",
    "32767.49999999999999999",
    "00000000000000000000000012",
    "1.000000000000000000000000000000000000000001",
    "6.20448401733239E+23",
    "6.12344583768861E+103",
    "1E-05",
    "0.1",
    "0.3",
    "1e0",
    "1E+00000000000000000000001",
    // Rates as the life-table tool writes them, and shapes at the edges of the
    // reader's quick way with them (15 digits at most, a separator right after).
    "9.41666666666667",
    "9.416666666666667",
    "123456789012345",
    "1234567890123456",
    "0.00000000000001",
    "0.000000000000001",
    "007.50",
    "5.",
    "0.0",
    "99999999999999.9",
    "1.12345678",
    "1234567.12345678",
    "1.123456789012345",
    "1.1234567812345678",
    "955430966832521.1",  // one division of the digits as an integer would round twice
    "2199530279444407.0",
};

const char* const kSeparators[] = {",", ",", ",", "\r\n", "\n", "\r", " , ", "\t,", ",\t"};

std::string Number(Random& random) {
    if (random.OneIn(6))
        return std::to_string(static_cast<long long>(random.Next() % 100000) - 50000);
    if (random.OneIn(8))
        return std::to_string(static_cast<double>(random.Next() % 1000000) / 997.0);
    if (random.OneIn(40))
        return std::string(1 + random.Below(400), static_cast<char>('0' + random.Below(10)));
    std::string text = random.Pick(kNumbers);
    if (random.OneIn(8)) text = " " + text + " ";
    if (random.OneIn(12)) text = "\"" + text + "\"";
    return text;
}

std::string Label(Random& random) {
    const char* const labels[] = {"\"Bootstrap sample no. 1\"",
                                  "\"R0\"",
                                  "\"lambda\"",
                                  "\"R0\" ",
                                  "\"lambda\"x",
                                  "label",
                                  "",
                                  "\"a,b\"",
                                  "\"line\r\nbreak\"",
                                  "\"quoted\" tail",
                                  "x\"y\"",
                                  "  spaced  ",
                                  "3.5"};
    return random.Pick(labels);
}

// A record file of small B and n up to most_size, mostly well formed; one in
// `odd` individual numbers is written in some other way.
std::string RecordFile(Random& random, std::size_t most_size = 9, std::size_t odd = 4) {
    const int samples = static_cast<int>(random.Below(6));
    const int size = 1 + static_cast<int>(random.Below(most_size));
    std::string file = "\"Title\"\r\n\"Second title\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n";
    auto separator = [&] { return std::string(random.OneIn(5) ? random.Pick(kSeparators) : ","); };
    auto field = [&](const std::string& text) { file += text + separator(); };
    field(Label(random));
    field(random.OneIn(10) ? Number(random) : std::to_string(samples));
    field(Label(random));
    field(random.OneIn(10) ? Number(random) : std::to_string(size));
    for (int s = 1; s <= samples; ++s) {
        field(Label(random));
        for (int p = 1; p <= size; ++p) {
            field(random.OneIn(odd)
                      ? Number(random)
                      : std::to_string(1 + random.Below(static_cast<std::size_t>(size))));
        }
        field(Label(random));
        field(Number(random));
        field(Label(random));
        file += Number(random) + "\r\n";
    }
    for (int k = 1; k <= 16; ++k) file += Label(random) + (k % 4 == 0 ? "\r\n" : ",");
    return file;
}

// Byte-level changes of the kinds that break files: cuts, stray separators,
// quotes and digits, lost and repeated pieces.
void Mutate(Random& random, std::string& file) {
    const char interesting[] = {',', '"', '\r', '\n', ' ', '\t', '0', '5',
                                '9', 'e', 'E',  '.',  '-', '+',  'x'};
    const std::size_t changes = 1 + random.Below(4);
    for (std::size_t k = 0; k < changes && !file.empty(); ++k) {
        const std::size_t at = random.Below(file.size());
        switch (random.Below(6)) {
            case 0:
                file[at] = random.Pick(interesting);
                break;
            case 1:
                file.insert(at, 1, random.Pick(interesting));
                break;
            case 2:
                file.erase(at, 1 + random.Below(8));
                break;
            case 3:
                file.resize(at);
                break;
            case 4:
                file.insert(at, file.substr(random.Below(file.size()), random.Below(40)));
                break;
            default:
                file[at] = static_cast<char>(random.Below(256));
                break;
        }
    }
}

std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 32 || c > 126)
            out += "\\x" + std::to_string(c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

class DifferentialTest : public ::testing::Test {
  protected:
    std::string Store(const std::string& bytes) { return dir_.Write("record.txt", bytes); }
    testing::TempDir dir_;
};

// Each file is read with every row kernel the processor runs.
TEST_F(DifferentialTest, RecordFilesReadAlikeOrFailAtTheSameField) {
    const RecordLimits limits{.most_individuals = 8, .most_samples = 4};
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 4000 && failures < 5; ++seed) {
        Random random(seed);
        std::string bytes = RecordFile(random);
        if (seed % 3 != 0) Mutate(random, bytes);
        const std::string path = Store(bytes);
        for (const RowKernel* kernel : kernels) {
            const std::string problem = CompareRecordFile(bytes, path, limits, *kernel);
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << kernel->name << ", seed " << seed << ": " << problem
                              << "\nfile: " << Printable(bytes);
            }
        }
    }
}

// Rows of up to 72 individual numbers, nearly all plainly written, so that
// the vector kernels' blocks meet every shape at every place; read whole, in
// parts, and field by field in rows.
TEST_F(DifferentialTest, LongRowsReadAlikeWithEveryKernel) {
    const RecordLimits limits{.most_individuals = 72, .most_samples = 5};
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 1500 && failures < 5; ++seed) {
        Random random(seed + 2'000'000);
        std::string bytes = RecordFile(random, 72, 40);
        if (seed % 4 != 0) Mutate(random, bytes);
        const std::string path = Store(bytes);
        const std::size_t block = 64 + random.Below(200);
        const std::uint64_t rows_of_72 = (std::uint64_t{72} << 57) | 0x0155555555555555u;
        const std::uint64_t mix = seed % 2 == 0 ? rows_of_72 : random.Next();
        for (const RowKernel* kernel : kernels) {
            std::string problem = CompareRecordFile(bytes, path, limits, *kernel);
            if (problem.empty()) problem = CompareReadingInParts(path, limits, 2, *kernel);
            if (problem.empty()) problem = CompareFields(bytes, path, block, mix, *kernel);
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << kernel->name << ", seed " << seed << ": " << problem
                              << "\nfile: " << Printable(bytes);
            }
        }
    }
}

// Rows of 72 plainly written numbers of one and two digits, as the
// life-table tool writes them, with a rare flaw (a third digit, an empty
// field, a blank, a line break): the vector kernels take runs of such rows
// many blocks at a time, where a number may be cut by a block's start
// anywhere, and must read what the reference reads.
TEST_F(DifferentialTest, PlainRowsOfManyBlocksReadAlikeWithEveryKernel) {
    const RecordLimits limits{.most_individuals = 72, .most_samples = 40};
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    const char* const kFlaws[] = {"100", "", " 7", "7 ", "5\r\n", "x", "0", "07"};
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 400 && failures < 5; ++seed) {
        Random random(seed + 3'000'000);
        const int samples = 1 + static_cast<int>(random.Below(40));
        const int n = 40 + static_cast<int>(random.Below(33));
        const std::size_t flaws = seed % 3 == 0 ? 0 : 200 + random.Below(2000);
        std::string bytes =
            "\"Title\"\r\n\"Second title\"\r\n\"AllBoot-Yes and KorvexMating-Yes\"\r\n"
            "\"Number of bootstrap samples (B)\"," +
            std::to_string(samples) + ",\"Bootstrap sample size (n)\"," + std::to_string(n) +
            "\r\n";
        for (int s = 1; s <= samples; ++s) {
            bytes += "\"Bootstrap sample no. " + std::to_string(s) + "\"";
            for (int p = 1; p <= n; ++p) {
                bytes += ",";
                bytes += flaws != 0 && random.OneIn(flaws)
                             ? std::string(random.Pick(kFlaws))
                             : std::to_string(1 + random.Below(static_cast<std::size_t>(n)));
            }
            bytes += ",\"R0\",12.5,\"lambda\",1.0625\r\n";
        }
        for (int k = 1; k <= 16; ++k) bytes += "\"t\"" + std::string(k % 4 == 0 ? "\r\n" : ",");
        const std::string path = Store(bytes);
        const std::size_t block = 64 + random.Below(4000);
        const std::uint64_t rows_of_72 = (std::uint64_t{72} << 57) | 0x0155555555555555u;
        for (const RowKernel* kernel : kernels) {
            std::string problem = CompareRecordFile(bytes, path, limits, *kernel);
            if (problem.empty()) problem = CompareFields(bytes, path, block, rows_of_72, *kernel);
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << kernel->name << ", seed " << seed << ": " << problem
                              << "\nfile: " << Printable(bytes);
            }
        }
    }
}

TEST_F(DifferentialTest, FieldsReadAlikeWhateverTheBlockSize) {
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 3000 && failures < 5; ++seed) {
        Random random(seed + 1'000'000);
        std::string bytes = RecordFile(random);
        Mutate(random, bytes);
        const std::string path = Store(bytes);
        const std::size_t block = 1 + random.Below(300);
        const std::uint64_t mix = random.Next();
        for (const RowKernel* kernel : kernels) {
            const std::string problem = CompareFields(bytes, path, block, mix, *kernel);
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << kernel->name << ", seed " << seed << ", block " << block << ": "
                              << problem << "\nfile: " << Printable(bytes);
            }
        }
    }
}

// Fields far longer than the reader's blocks, and numbers of the maximum
// length and one byte more.
TEST_F(DifferentialTest, LongFieldsReadAlike) {
    const std::size_t max = std::size_t{1} << 20;
    const std::string long_cases[] = {
        "\"" + std::string(3 * max, 'x') + "\",1,2",
        std::string(max, '7') + ",1",
        std::string(max + 1, '7') + ",1",
        "\"" + std::string(max + 1, '1') + "\",1",
        "1" + std::string(max, ' ') + ",2",
        std::string(max - 1, '0') + "12,3",
    };
    for (const std::string& bytes : long_cases) {
        const std::string path = Store(bytes);
        for (const std::uint64_t mix : {0x0ull, 0x15ull, 0x2Aull, 0x3Full}) {
            EXPECT_EQ(CompareFields(bytes, path, 4096, mix, FastestRowKernel()), "")
                << "file of " << bytes.size() << " bytes starting "
                << Printable(bytes.substr(0, 12)) << ", mix " << mix;
        }
    }
}

}  // namespace
}  // namespace korvex::reference
