// SPDX-License-Identifier: GPL-3.0-or-later
// The lookups of the A5 run done the naive way, with plain linear scans: the
// lists of different R0s and lambdas searched from their first entry, every
// sample's composition compared with each known composition in turn, and the
// selected life tables grouped the same way. Kept for comparison only: it
// shows how the scans grow with the number of samples, against the hash
// lookups of korvex-cli a5 on the same file.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"
#include "common/decimal.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kWidth = korvex::RecordLimits::kMostIndividuals + 1;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Load(const char* path, korvex::RecordSet& records) {
    korvex::RecordFileReader file(path);
    records.set_condition(file.ReadCondition());
    file.ReadCounts(records);
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
    file.ReadTrailer();
}

// Number of different values, each looked for from the first one found.
std::size_t CountDifferent(const korvex::RecordSet& records,
                           double (korvex::RecordSet::*value)(std::int32_t) const) {
    std::vector<double> different;
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        const double v = (records.*value)(s);
        std::size_t k = 0;
        while (k < different.size() && different[k] != v) ++k;
        if (k == different.size()) different.push_back(v);
    }
    return different.size();
}

// The composition of sample s into row, and its coefficient.
double Composition(const korvex::RecordSet& records, std::int32_t s, double factorial,
                   std::int32_t* row) {
    const std::int32_t n = records.sample_size();
    for (std::int32_t i = 1; i <= n; ++i) row[i] = 0;
    for (std::int32_t p = 1; p <= n; ++p) ++row[records.individual(s, p)];
    double mnc = factorial;
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t d = 2; d <= row[i]; ++d) mnc /= d;
    }
    return mnc;
}

// Groups the given samples by composition with a linear scan over the known
// compositions; returns the number of groups and adds each group's first
// coefficient to sum.
std::size_t Group(const korvex::RecordSet& records, const std::vector<std::int32_t>& samples,
                  double& sum) {
    const std::int32_t n = records.sample_size();
    double factorial = 1;
    for (std::int32_t r = 1; r <= n; ++r) factorial = r * factorial;
    std::vector<std::int32_t> counts(samples.size() * kWidth);
    std::vector<std::int32_t> known;  // the different compositions, kWidth each
    std::vector<std::int32_t> tally;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        std::int32_t* row = counts.data() + k * kWidth;
        const double mnc = Composition(records, samples[k], factorial, row);
        std::size_t g = 0;
        for (; g < tally.size(); ++g) {
            const std::int32_t* other = known.data() + g * kWidth;
            std::int32_t i = 1;
            while (i <= n && row[i] == other[i]) ++i;
            if (i > n) break;
        }
        if (g < tally.size()) {
            ++tally[g];
        } else {
            known.insert(known.end(), row, row + kWidth);
            tally.push_back(1);
            sum += mnc;
        }
    }
    return tally.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: linear_scan_bench FILE R0\n");
        return 2;
    }
    try {
        korvex::RecordSet records;
        Load(argv[1], records);
        double specific = 0;
        korvex::ParseDecimal(argv[2], specific);

        auto start = Clock::now();
        const std::size_t r0s = CountDifferent(records, &korvex::RecordSet::r0);
        const std::size_t lambdas = CountDifferent(records, &korvex::RecordSet::lambda);
        const double different_time = Seconds(start);

        start = Clock::now();
        std::vector<std::int32_t> all;
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) all.push_back(s);
        double all_sum = 0;
        const std::size_t compositions = Group(records, all, all_sum);
        const double all_time = Seconds(start);

        start = Clock::now();
        std::vector<std::int32_t> selected;
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
            if (records.r0(s) == specific) selected.push_back(s);
        }
        double selected_sum = 0;
        const std::size_t groups = Group(records, selected, selected_sum);
        const double selected_time = Seconds(start);

        std::printf(
            "B=%d: different R0s/lambdas %.3f s, compositions of all samples %.3f s, grouping "
            "of the selected %.3f s, scans in all %.3f s (%zu R0s, %zu lambdas, %zu "
            "compositions, %zu selected in %zu groups, C=%.15g, D=%.15g)\n",
            records.sample_count(), different_time, all_time, selected_time,
            different_time + all_time + selected_time, r0s, lambdas, compositions, selected.size(),
            groups, all_sum, selected_sum);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "linear_scan_bench: %s\n", error.what());
        return 1;
    }
}
