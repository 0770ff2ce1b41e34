// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/rate_histogram.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/number_text.h"
#include "common/utf8_path.h"

namespace korvex::plot {
namespace {

constexpr double kFewestBins = 10;
constexpr double kMostBins = 60;
// Finer steps than this many to the range are no lattice worth keeping to.
constexpr double kMostLatticeSteps = 1e6;
// A legend's measured figures are read at a glance; whole counts stay whole.
constexpr int kLegendDigits = 4;
constexpr int kWholeDigits = 15;

// The smallest distance between two neighbouring different values.
double SmallestStep(const std::vector<RateCount>& values) {
    double step = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double gap = values[i].value - values[i - 1].value;
        if (step == 0 || gap < step) step = gap;
    }
    return step;
}

// The pictures are the same bytes on every system, so what they are drawn
// from uses + - * / alone: std::cbrt and std::pow may miss the last bit, and
// each C library misses it elsewhere (mingw-w64's pow(10, -2), say).

// The cube root of x >= 1 by Newton's steps down from a power of two above it.
double CubeRoot(double x) {
    double root = std::ldexp(1.0, std::ilogb(x) / 3 + 1);
    for (;;) {
        const double next = (2 * root + x / (root * root)) / 3;
        if (!(next < root)) return root;
        root = next;
    }
}

// 10^exponent: the nearest double where the power is exact (up to 10^22) and
// its inverse rounds once; beyond, the same steps on every system.
double PowerOfTen(int exponent) {
    double power = 1;
    const int steps = exponent < 0 ? -exponent : exponent;
    constexpr int kExactSteps = 22;
    for (int k = 0; k < steps && k < kExactSteps; ++k) power *= 10;
    if (exponent >= 0) {
        for (int k = kExactSteps; k < steps; ++k) power *= 10;
        return power;
    }
    power = 1 / power;
    for (int k = kExactSteps; k < steps; ++k) power /= 10;
    return power;
}

double Quartile(const RateDistribution& distribution, int quarter) {
    const std::int64_t b = distribution.life_tables();
    return distribution.AtPosition(std::min(b, b * quarter / 4 + 1)).value;
}

struct Binning {
    double first_edge = 0;
    double width = 1;
    std::size_t count = 1;
};

Binning ChooseBinning(const RateDistribution& distribution) {
    const std::vector<RateCount>& values = distribution.values();
    const double lowest = values.front().value;
    const double range = values.back().value - lowest;
    if (values.size() == 1) return {lowest - 0.5, 1, 1};  // one bar, one unit wide
    const double spread = Quartile(distribution, 3) - Quartile(distribution, 1);
    const double freedman_diaconis =
        2 * spread / CubeRoot(static_cast<double>(distribution.life_tables()));
    double width = std::clamp(freedman_diaconis, range / kMostBins, range / kFewestBins);
    const double step = SmallestStep(values);
    double first_edge = lowest;
    if (range / step <= kMostLatticeSteps) {
        // A little slack, so that a width of exactly k steps stays k steps.
        width = std::max(1.0, std::ceil(width / step - 1e-9)) * step;
        first_edge = lowest - step / 2;
    }
    const double bins = std::ceil((values.back().value - first_edge) / width);
    return {first_edge, width, static_cast<std::size_t>(std::max(1.0, bins))};
}

std::size_t BinOf(const Binning& binning, double value) {
    const double place = std::floor((value - binning.first_edge) / binning.width);
    if (!(place > 0)) return 0;
    return std::min(binning.count - 1, static_cast<std::size_t>(place));
}

std::string FileName(const std::string& path) {
    const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    return name.empty() ? path : name;
}

}  // namespace

std::vector<double> AxisTicks(double low, double high, int target) {
    std::vector<double> ticks;
    if (!(high > low) || !std::isfinite(high - low) || target < 1) return ticks;
    const double rough = (high - low) / target;
    // The largest power of ten at most rough; log10 may miss it by a last bit.
    int exponent = static_cast<int>(std::floor(std::log10(rough)));
    while (PowerOfTen(exponent + 1) <= rough) ++exponent;
    while (exponent > -400 && PowerOfTen(exponent) > rough) --exponent;
    const double power = PowerOfTen(exponent);
    if (!(power > 0)) return ticks;  // no step between low and high
    double step = power;
    for (const double factor : {2.0, 5.0, 10.0}) {
        if (step >= rough * (1 - 1e-9)) break;  // 0.6 / 6 is a little more than 0.1
        step = factor * power;
    }
    const double first = std::ceil(low / step - 1e-9);
    for (double k = first; k * step <= high + step * 1e-9; ++k) ticks.push_back(k * step);
    return ticks;
}

namespace {

// marks: none for the values alone.
RateHistogram MakeHistogram(const RateDistribution& distribution, std::int32_t sample_size,
                            const SpecificValueMarks* marks, const std::string& data_file_path) {
    const RateDescription& words = DescriptionOf(distribution.rate());
    RateHistogram histogram;
    histogram.title =
        "Bootstrap " + std::string(words.name) + " distribution of " + FileName(data_file_path);
    histogram.subtitle = "B = " + std::to_string(distribution.life_tables()) +
                         " bootstrap life tables, n = " + std::to_string(sample_size);
    histogram.value_axis_title = words.axis_title;
    if (marks != nullptr) {
        histogram.marks = *marks;
        histogram.notes = {
            "Specific " + std::string(words.name) + " = " +
                GroupedNumberText(marks->specific_value, kLegendDigits),
            "Observed count = " +
                GroupedNumberText(static_cast<double>(marks->observed), kWholeDigits),
            "Expected count (H) = " + GroupedNumberText(marks->expected, kLegendDigits),
        };
    }
    const std::vector<RateCount>& values = distribution.values();
    if (values.empty()) {
        histogram.notes.push_back("The file holds no bootstrap life table.");
        return histogram;
    }
    if (!std::isfinite(values.back().value - values.front().value)) {
        histogram.notes.push_back("The " + std::string(words.plural) +
                                  " of the file lie too far apart to be drawn.");
        return histogram;
    }

    const Binning binning = ChooseBinning(distribution);
    for (std::size_t i = 0; i < binning.count; ++i) {
        // Each edge computed once, so that one bin ends exactly where the next begins.
        const auto edge = [&](std::size_t k) {
            return binning.first_edge + static_cast<double>(k) * binning.width;
        };
        histogram.bins.push_back({edge(i), edge(i + 1), 0});
    }
    for (const RateCount& value : values) {
        histogram.bins[BinOf(binning, value.value)].life_tables += value.life_tables;
    }
    for (const HistogramBin& bin : histogram.bins) {
        histogram.tallest = std::max(histogram.tallest, bin.life_tables);
    }
    const double first = histogram.bins.front().low;
    const double last = histogram.bins.back().high;
    if (marks == nullptr) {
        // Nothing to mark.
    } else if (marks->specific_value >= first && marks->specific_value <= last) {
        histogram.specific_value_bin = BinOf(binning, marks->specific_value);
    } else {
        histogram.notes.push_back("The specific " + std::string(words.name) + " lies beyond the " +
                                  std::string(words.plural) + " of the file.");
    }
    constexpr int kTicks = 8;
    histogram.value_ticks = AxisTicks(first, last, kTicks);
    // The count axis reaches a round value at or above the tallest bar.
    std::vector<double>& counts = histogram.count_ticks;
    counts = AxisTicks(0, static_cast<double>(histogram.tallest), kTicks / 2 + 1);
    if (counts.size() >= 2 && counts.back() < static_cast<double>(histogram.tallest)) {
        counts.push_back(counts.back() + (counts[1] - counts[0]));
    }
    for (const double count : counts) {
        histogram.count_tick_texts.push_back(GroupedNumberText(count, kWholeDigits));
    }
    return histogram;
}

}  // namespace

RateHistogram MakeRateHistogram(const RateDistribution& distribution, std::int32_t sample_size,
                                const SpecificValueMarks& marks,
                                const std::string& data_file_path) {
    return MakeHistogram(distribution, sample_size, &marks, data_file_path);
}

RateHistogram MakeRateHistogram(const RateDistribution& distribution, std::int32_t sample_size,
                                const std::string& data_file_path) {
    return MakeHistogram(distribution, sample_size, nullptr, data_file_path);
}

}  // namespace korvex::plot
