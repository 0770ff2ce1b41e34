// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file in parts with several threads against reading it in order,
// on thousands of generated files: mostly plainly written ones, whose parts
// the threads read, and ones with the faults that make a part's guess wrong
// (labels that name another sample, line breaks inside quotes, individual
// numbers a byte does not hold, broken fields). Both readings must give the
// same values, or the same first error. The seeds are fixed.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/record_file_loading.h"
#include "bootstrap/record_file_reader.h"
#include "common/errors.h"
#include "support/random.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::Random;

// A record file of up to `most_samples` samples of up to `most_n`
// individuals; `faults` says how often a part of it is written other than
// plainly.
std::string RecordFile(Random& random, int faults, int most_samples = 300, int most_n = 8) {
    const int samples = random.Below(most_samples);
    const int n = 1 + random.Below(most_n);
    const std::string line_end = random.OneIn(4) ? "\n" : "\r\n";
    auto odd = [&] { return faults > 0 && random.OneIn(faults); };
    std::string file = "\"Title\"" + line_end + "\"Second title\"" + line_end +
                       "\"AllBoot-Yes and KorvexMating-Yes\"" + line_end;
    file += "\"Number of bootstrap samples (B)\"," + std::to_string(samples) +
            ",\"Bootstrap sample size (n)\"," + std::to_string(n) + line_end;
    const char* const odd_labels[] = {"\"Bootstrap sample no. 1\"", "\"x\"", "",
                                      "\"two\r\nlines no. 9\"", "\"no. 99999\""};
    const char* const odd_numbers[] = {"0", "-3", "300", "2.5", "abc", "\"4\"", " 5 ", "32768"};
    for (int s = 1; s <= samples; ++s) {
        std::string label = "\"Bootstrap sample no. " + std::to_string(s) + "\"";
        if (odd()) label = odd_labels[random.Below(5)];
        if (odd())
            label = "\"Bootstrap sample no. " + std::to_string(s + random.Below(5) - 2) + "\"";
        file += label;
        for (int p = 1; p <= n; ++p) {
            file += ",";
            file += odd() ? odd_numbers[random.Below(8)] : std::to_string(1 + random.Below(n));
        }
        file += ",\"R0\"," + std::to_string(random.Below(40) / 8.0) + ",\"lambda\",";
        file += odd() ? "x" : std::to_string(1 + random.Below(100) / 128.0);
        file += odd() ? std::string(",") : line_end;
    }
    for (int k = 1; k <= 16; ++k) file += "\"t\"" + (k % 4 == 0 ? line_end : std::string(","));
    if (faults > 0 && random.OneIn(3)) {
        // A cut, a stray byte or a lost piece anywhere.
        const auto at = static_cast<std::size_t>(random.Below(static_cast<int>(file.size()) + 1));
        switch (random.Below(3)) {
            case 0:
                file.resize(at);
                break;
            case 1:
                file.insert(at, 1, ",\"\r\n5"[random.Below(5)]);
                break;
            default:
                file.erase(at, static_cast<std::size_t>(random.Below(12)));
                break;
        }
    }
    return file;
}

// Everything a reading leaves: the error, or the counts and every value.
struct Reading {
    std::string error;
    std::int32_t samples = 0;
    std::int32_t n = 0;
    std::vector<std::int16_t> individuals;
    std::vector<std::uint64_t> rates;  // the bits of R0 and lambda
    std::int32_t from_other_threads = 0;
    bool in_parts = false;  // the file was cut into parts

    bool operator==(const Reading& other) const {
        return error == other.error && samples == other.samples && n == other.n &&
               individuals == other.individuals && rates == other.rates;
    }
};

// The counts and every value of samples 1..samples, into `reading`.
void TakeValues(const RecordSet& records, std::int32_t samples, Reading& reading) {
    reading.samples = samples;
    reading.n = records.sample_size();
    for (std::int32_t s = 1; s <= samples; ++s) {
        for (std::int32_t p = 1; p <= reading.n; ++p) {
            reading.individuals.push_back(records.individual(s, p));
        }
        reading.rates.push_back(std::bit_cast<std::uint64_t>(records.r0(s)));
        reading.rates.push_back(std::bit_cast<std::uint64_t>(records.lambda(s)));
    }
}

// Reads the file with `threads` threads (0: ReadSample one after another),
// stopping after sample `stop_after` when it is not 0.
Reading Read(const std::string& path, unsigned threads, std::int32_t stop_after = 0) {
    Reading reading;
    RecordSet records;
    std::int32_t looked_at = 0;
    try {
        RecordFileReader file(path);
        file.ReadCondition();
        file.ReadCounts(records);
        if (threads == 0) {
            for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
            file.ReadTrailer();
        } else {
            // Every sample once, in order, until asked to stop.
            const auto after_sample = [&](std::int32_t s) {
                if (s != looked_at + 1) reading.error = "samples reported out of order";
                looked_at = s;
                return s != stop_after;
            };
            // Parts of any size, so that small files are cut too.
            reading.from_other_threads =
                file.ReadAllSamples(records, [](std::uint64_t) {}, after_sample,
                                    {.threads = threads, .least_part_bytes = 1})
                    .read_by_other_threads;
        }
    } catch (const ReadError& error) {
        reading.error += error.what();
        return reading;
    }
    TakeValues(records, stop_after != 0 ? looked_at : records.sample_count(), reading);
    return reading;
}

// Reads the file as the page does with its workers: the parts read one after
// another by readers that hand their rows over `batch` samples at a time,
// copied into the record set, then the sequential pass that takes them.
// With a `step`, each part's reader is given the file's bytes as if they
// came `step` bytes at a time from its part's start, and goes on after each
// pause until it is done.
Reading ReadElsewhere(const std::string& path, unsigned readers, std::int32_t batch,
                      std::uint64_t step = 0) {
    Reading reading;
    RecordSet records;
    try {
        // Any condition line is taken, as the other readings here take it.
        PartedRecordFileReading file(path, {.correction = ConditionCorrection::kWithMating});
        std::vector<FilePart> parts =
            file.ReadHeader(records, {.threads = readers, .least_part_bytes = 1});
        const RecordCounts counts{records.sample_count(), records.sample_size()};
        std::vector<std::unique_ptr<FilePartReader>> part_readers;
        for (FilePart& part : parts) {
            part_readers.push_back(std::make_unique<FilePartReader>(path, counts, part));
            part_readers.back()->ReadFirstLabel();
        }
        for (FilePart& part : parts) part.last_row = PartRowLimit(parts, part, counts.samples);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const FilePart& part = parts[k];
            std::uint64_t available = step == 0 ? kAllAvailable : part.begin;
            int pauses = 0;
            while (!part_readers[k]->StoreSamples(
                batch,
                [&](const PartRows& rows) {
                    if (rows.count < 1 || rows.count > batch || rows.first_sample < 1 ||
                        rows.first_sample < part.first_sample ||
                        rows.first_sample + rows.count > part.last_row) {
                        reading.error = "rows handed over beyond the part's own";
                        return;
                    }
                    const RecordSet::Rows into = records.rows_from(rows.first_sample);
                    const auto count = static_cast<std::size_t>(rows.count);
                    std::memcpy(into.individuals, rows.individuals, count * RecordSet::kRowBytes);
                    std::memcpy(into.r0s, rows.r0s, count * sizeof(double));
                    std::memcpy(into.lambdas, rows.lambdas, count * sizeof(double));
                },
                {}, available)) {
                available += step;
                if (++pauses > 1'000'000) {
                    reading.error = "a part's reader paused for ever";
                    break;
                }
            }
        }
        NoProgress progress;
        reading.from_other_threads = file.ReadSamples(records, parts, progress);
        reading.in_parts = !parts.empty();
    } catch (const ReadError& error) {
        reading.error += error.what();
        return reading;
    }
    TakeValues(records, records.sample_count(), reading);
    return reading;
}

TEST(ParallelReading, SameValuesAndSameFirstErrorAsReadingInOrder) {
    testing::TempDir dir;
    // how often a part of a file is written otherwise (0: never), threads
    const std::pair<int, unsigned> kKinds[] = {{0, 2}, {0, 4}, {400, 2}, {60, 3}, {8, 4}};
    std::int32_t from_other_threads = 0;
    int failures = 0;
    for (const auto& [faults, threads] : kKinds) {
        for (std::uint64_t seed = 1; seed <= 500 && failures < 5; ++seed) {
            Random random(seed * 31 + threads);
            const std::string path = dir.Write("record.txt", RecordFile(random, faults));
            const Reading in_order = Read(path, 0);
            const Reading in_parts = Read(path, threads);
            from_other_threads += in_parts.from_other_threads;
            if (!(in_parts == in_order)) {
                ++failures;
                ADD_FAILURE() << "faults " << faults << ", threads " << threads << ", seed " << seed
                              << ": in order \"" << in_order.error << "\", in parts \""
                              << in_parts.error << "\"";
            }
        }
    }
    // The threads did read: the comparison is not one reading against itself.
    EXPECT_GT(from_other_threads, 100'000);
}

// Readers that share no memory with the reader in order (the page's
// workers) read the parts as the threads do, whatever the size of the
// batches they hand over.
TEST(ParallelReading, PartsReadElsewhereGiveTheValuesAndTheFirstErrorOfReadingInOrder) {
    testing::TempDir dir;
    // how often a part of a file is written otherwise (0: never), readers,
    // batch, and the bytes that come at a time (0: all at once)
    const std::tuple<int, unsigned, std::int32_t, std::uint64_t> kKinds[] = {
        {0, 2, 1000, 0}, {0, 3, 7, 0},    {0, 4, 1, 0},      {400, 2, 16, 0},
        {60, 3, 5, 0},   {8, 4, 1000, 0}, {8, 2, 1, 1 << 10}};
    std::int32_t from_elsewhere = 0;
    int failures = 0;
    for (const auto& [faults, readers, batch, step] : kKinds) {
        for (std::uint64_t seed = 1; seed <= 300 && failures < 5; ++seed) {
            Random random(seed * 53 + readers);
            const std::string path = dir.Write("record.txt", RecordFile(random, faults));
            const Reading in_order = Read(path, 0);
            const Reading in_parts = ReadElsewhere(path, readers, batch, step);
            from_elsewhere += in_parts.from_other_threads;
            // A plainly written file is read by the parts' readers alone.
            if (faults == 0 && in_parts.in_parts) {
                EXPECT_EQ(in_parts.from_other_threads, in_order.samples) << "seed " << seed;
            }
            if (!(in_parts == in_order)) {
                ++failures;
                ADD_FAILURE() << "faults " << faults << ", readers " << readers << ", batch "
                              << batch << ", step " << step << ", seed " << seed << ": in order \""
                              << in_order.error << "\", in parts \"" << in_parts.error << "\"";
            }
        }
    }
    EXPECT_GT(from_elsewhere, 50'000);
}

// The page's part workers hand the engine the file's bytes as they come, a
// piece at a time; the engine pauses where they may run short and goes on once
// more have come. Wherever it pauses, the values and the first error are those
// of the sequential pass. The files are large enough for many pauses within a
// part, the pieces of several sizes, down to a few samples' bytes.
TEST(ParallelReading, PartsReadAsTheirBytesComeGiveTheValuesAndTheFirstErrorOfReadingInOrder) {
    testing::TempDir dir;
    // how often a part of a file is written otherwise (0: never), readers,
    // batch, and the bytes that come at a time
    const std::tuple<int, unsigned, std::int32_t, std::uint64_t> kKinds[] = {
        {0, 2, 4096, 1 << 16}, {0, 3, 100, 4099}, {20000, 2, 1000, 1 << 14}, {3000, 4, 7, 777}};
    std::int32_t from_elsewhere = 0;
    for (const auto& [faults, readers, batch, step] : kKinds) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Random random(seed * 71 + readers);
            const std::string path =
                dir.Write("record.txt", RecordFile(random, faults, 20'000, 72));
            const Reading in_order = Read(path, 0);
            const Reading in_parts = ReadElsewhere(path, readers, batch, step);
            from_elsewhere += in_parts.from_other_threads;
            EXPECT_TRUE(in_parts == in_order)
                << "faults " << faults << ", readers " << readers << ", step " << step << ", seed "
                << seed << ": in order \"" << in_order.error << "\", in parts \"" << in_parts.error
                << "\"";
        }
    }
    EXPECT_GT(from_elsewhere, 50'000);
}

// A part's reader stops where a file ends, however it ends; the reader in
// order goes on from there as it would have read on itself.
TEST(ParallelReading, FilesThatEndRightAfterASampleEndAsReadInOrder) {
    testing::TempDir dir;
    std::string samples =
        "\"Title\"\n\"Second title\"\n\"AllBoot-Yes and KorvexMating-Yes\"\n"
        "\"Number of bootstrap samples (B)\",40,\"Bootstrap sample size (n)\",2\n";
    for (int s = 1; s <= 31; ++s) {
        samples +=
            "\"Bootstrap sample no. " + std::to_string(s) + "\",1,2,\"R0\",1.5,\"lambda\",1.25\n";
    }
    // The samples alone are large enough to be read in parts.
    std::string whole = samples;
    whole.replace(whole.find(",40,"), 4, ",31,");
    for (int k = 1; k <= 16; ++k) whole += "\"t\"" + std::string(k % 4 == 0 ? "\n" : ",");
    ASSERT_GT(Read(dir.Write("record.txt", whole), 3).from_other_threads, 0);

    samples.pop_back();  // the last sample's line end
    const char* const kEndings[] = {"", "\n", ",", ",\n", "\r", ", ", ",\"\"", ",,"};
    for (const char* ending : kEndings) {
        const std::string path = dir.Write("record.txt", samples + ending);
        const Reading in_order = Read(path, 0);
        ASSERT_NE(in_order.error, "");
        for (unsigned threads : {2u, 3u, 4u}) {
            EXPECT_EQ(Read(path, threads).error, in_order.error)
                << "ending \"" << ending << "\", threads " << threads;
        }
    }
}

// A reading that the caller stops (the specific-sample run, once the user has
// the samples asked for) ends there: the same samples, and no error from
// beyond, whether or not the threads read further.
TEST(ParallelReading, StoppedReadingsEndAlikeAtTheSameSample) {
    testing::TempDir dir;
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= 600 && failures < 5; ++seed) {
        Random random(seed * 77);
        const std::string path = dir.Write("record.txt", RecordFile(random, seed % 2 ? 0 : 30));
        const std::int32_t stop_after = 1 + random.Below(300);
        const unsigned threads = 2 + static_cast<unsigned>(seed % 3);
        const Reading in_order = Read(path, 1, stop_after);
        const Reading in_parts = Read(path, threads, stop_after);
        if (!(in_parts == in_order)) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ", stop after " << stop_after << ": in order \""
                          << in_order.error << "\", in parts \"" << in_parts.error << "\"";
        }
    }
}

}  // namespace
}  // namespace korvex
