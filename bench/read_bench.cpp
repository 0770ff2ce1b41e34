// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a bootstrap record file into a record set the way the A5 run's
// reader does (in parts, one thread per core), without a screen, and prints
// how long it took. scripts/bench
// times the whole process and takes its peak memory.

#include <chrono>
#include <cstdio>
#include <exception>

#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_bench FILE\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        korvex::RecordSet records;
        korvex::RecordFileReader file(argv[1]);
        records.set_condition(file.ReadCondition());
        file.ReadCounts(records);
        file.ReadAllSamples(records, [](std::uint64_t) {});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("read %d samples of %d individuals in %.3f s\n", records.sample_count(),
                    records.sample_size(), took.count());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_bench: %s\n", error.what());
        return 1;
    }
}
