// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a bootstrap record file as the A5 run does, then runs each pass of
// the A5 analysis of one R0 on its own, one after the other, then the whole
// analysis, its reports, and the R0s sorted for a rank, and prints how long
// each took: where the run's time goes after the read (scripts/bench's
// bench_passes, line (h); under node with --web).

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "a5/a5_json.h"
#include "a5/a5_reports.h"
#include "a5/all_compositions.h"
#include "a5/grouping.h"
#include "a5/life_table_csv.h"
#include "a5/rate_distribution.h"
#include "a5/selection.h"
#include "a5/specific_rate_analysis.h"
#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The CPU time of the whole process so far, all threads (in WebAssembly,
// one thread: the time that passed).
double CpuSeconds() {
#if defined(__EMSCRIPTEN__)
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

// The least wall and CPU times of seven runs of `pass`, which returns what it
// found.
template <class Pass>
auto Fastest(const char* name, Pass pass) {
    double wall = 0;
    double cpu = 0;
    decltype(pass()) found{};
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        const double cpu_start = CpuSeconds();
        found = pass();
        const double took = SecondsSince(start);
        const double cpu_took = CpuSeconds() - cpu_start;
        if (run == 0 || took < wall) wall = took;
        if (run == 0 || cpu_took < cpu) cpu = cpu_took;
    }
    std::printf("%-20s %.3f s, CPU %.3f s\n", name, wall, cpu);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: passes_bench FILE R0\n");
        return 2;
    }
    try {
        const korvex::SpecificRate specific{.rate = korvex::Rate::kR0,
                                            .value = std::strtod(argv[2], nullptr)};
        korvex::NoProgress progress;
        const auto start = Clock::now();
        korvex::RecordSet records;
        korvex::RecordFileReader file(argv[1]);
        records.set_condition(file.ReadCondition());
        file.ReadCounts(records);
        file.ReadAllSamples(records, [](std::uint64_t) {}, {}, {});
        std::printf("read %.3f s\n", SecondsSince(start));

        const korvex::Selection selection = Fastest(
            "selection", [&] { return korvex::SelectLifeTables(records, specific, progress); });
        const double sum = Fastest("sum of coefficients", [&] {
            return korvex::SumOfDistinctCoefficients(records, progress);
        });
        const std::int32_t r0s = Fastest("different R0s", [&] {
            return korvex::CountDifferentValues(records, korvex::Rate::kR0);
        });
        const std::int32_t lambdas = Fastest("different lambdas", [&] {
            return korvex::CountDifferentValues(records, korvex::Rate::kLambda);
        });
        const korvex::Grouping grouping = Fastest(
            "grouping", [&] { return korvex::GroupByComposition(records, selection.samples); });
        const korvex::SpecificRateResult result = Fastest("whole analysis", [&] {
            korvex::SharedSums sums;
            return korvex::AnalyseSpecificRate(records, specific, sums, progress);
        });
        Fastest("reports", [&] {
            const std::string base = korvex::SpecificRateReportBase(argv[1], specific);
            korvex::AnalysisEntry entry{std::nullopt, result,
                                        korvex::WriteA5Reports(records, result, base, 0)};
            entry.reports.push_back(korvex::WriteLifeTableCsv(records, result, base));
            return korvex::A5JsonDocument(records, {entry}).size();
        });
        Fastest("R0s sorted", [&] {
            return korvex::RateDistribution(records, korvex::Rate::kR0).values().size();
        });
        std::printf("%zu life tables, %zu groups, C %.17g, %d R0s, %d lambdas\n",
                    selection.samples.size(), grouping.groups.size(), sum, r0s, lambdas);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "passes_bench: %s\n", error.what());
        return 1;
    }
}
