// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a bootstrap record file into a record set the way the A5 run's
// reader does (in parts, one thread per core, or THREADS of them), without a
// screen, and prints how long it took, the row kernel, and the bytes read per
// second per thread. scripts/bench times the whole process and takes its
// peak memory.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: read_bench FILE [THREADS]\n");
        return 2;
    }
    try {
        const unsigned threads = argc == 3 ? static_cast<unsigned>(std::stoul(argv[2]))
                                           : std::thread::hardware_concurrency();
        const auto start = std::chrono::steady_clock::now();
        korvex::RecordSet records;
        korvex::RecordFileReader file(argv[1]);
        records.set_condition(file.ReadCondition());
        file.ReadCounts(records);
        file.ReadAllSamples(records, [](std::uint64_t) {}, {}, {.threads = threads});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double per_thread = static_cast<double>(file.size()) / took.count() / threads / 1e6;
        std::printf(
            "read %d samples of %d individuals in %.3f s with %u threads (%s rows), "
            "%.0f MB/s per thread\n",
            records.sample_count(), records.sample_size(), took.count(), threads,
            korvex::FastestRowKernel().name, per_thread);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_bench: %s\n", error.what());
        return 1;
    }
}
