// Reads a bootstrap record file into a record set the way the A5 run's
// reader does, without a screen, and prints how long it took. scripts/bench
// times the whole process and takes its peak memory.

#include <chrono>
#include <cstdio>
#include <exception>

#include "bootstrap/bootstrap_file.h"
#include "bootstrap/lifetabl.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_bench FILE\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        korvex::lifetabl lt;
        korvex::BootstrapFile file(argv[1]);
        lt.BootCondition = file.ReadCondition();
        file.ReadCounts(lt);
        const std::int32_t samples = lt.BootCount;
        for (std::int32_t s = 1; s <= samples; ++s) file.ReadSample(lt, s);
        file.ReadTrailer();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("read %d samples of %d individuals in %.3f s\n", lt.BootCount,
                    lt.BootSampleSize, took.count());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_bench: %s\n", error.what());
        return 1;
    }
}
