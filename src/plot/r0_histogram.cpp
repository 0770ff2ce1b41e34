// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/r0_histogram.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/number_text.h"

namespace korvex::plot {
namespace {

// The bin width is clamped so that the range holds between 10 and 60 bins.
constexpr double kFewestBins = 10;
constexpr double kMostBins = 60;
// Finer steps than this many to the range are no lattice worth keeping to.
constexpr double kMostLatticeSteps = 1e6;

// The smallest distance between two neighbouring different R0s.
double SmallestStep(const std::vector<R0Count>& values) {
    // Returns 0 when there is only one value. The values are ascending and distinct, so every gap
    // is positive.
    double step = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double gap = values[i].r0 - values[i - 1].r0;
        if (step == 0 || gap < step) step = gap;
    }
    return step;
}

double Quartile(const R0Distribution& distribution, int quarter) {
    const std::int64_t b = distribution.life_tables();
    // With b = 1000 life tables, quarter 1 gives position 251 and quarter 3 gives 751. The min
    // keeps the position at most b.
    return distribution.AtPosition(std::min(b, b * quarter / 4 + 1)).r0;
}

struct Binning {
    double first_edge = 0;
    double width = 1;
    std::size_t count = 1;
};

Binning ChooseBinning(const R0Distribution& distribution) {
    const std::vector<R0Count>& values = distribution.values();
    const double lowest = values.front().r0;
    const double range = values.back().r0 - lowest;
    // A single R0 gets one bar, one unit wide, centred on it.
    if (values.size() == 1) return {lowest - 0.5, 1, 1};  // one bar, one unit wide
    const double spread = Quartile(distribution, 3) - Quartile(distribution, 1);
    // The Freedman–Diaconis rule, 2·IQR/∛B. With an IQR of 0.6 and B = 1000, it gives 0.12. Over a
    // range of 3, the clamp [0.05, 0.3] keeps 0.12. An IQR of 0 is raised to range/60.
    const double freedman_diaconis =
        2 * spread / std::cbrt(static_cast<double>(distribution.life_tables()));
    double width = std::clamp(freedman_diaconis, range / kMostBins, range / kFewestBins);
    const double step = SmallestStep(values);
    double first_edge = lowest;
    // When the R0s lie on a grid of step `step`, each bin spans a whole number of steps and the
    // edges fall halfway between grid points, so no value sits on an edge. With step 0.05 and
    // width 0.12: ceil(2.4) = 3 steps, a width of 0.15, and the first edge half a step below the
    // lowest value.
    if (range / step <= kMostLatticeSteps) {
        // A little slack, so that a width of exactly k steps stays k steps.
        width = std::max(1.0, std::ceil(width / step - 1e-9)) * step;
        first_edge = lowest - step / 2;
    }
    // Enough bins to reach the highest R0. From the example, ceil(3.025 / 0.15) = 21.
    const double bins = std::ceil((values.back().r0 - first_edge) / width);
    return {first_edge, width, static_cast<std::size_t>(std::max(1.0, bins))};
}

std::size_t BinOf(const Binning& binning, double r0) {
    const double place = std::floor((r0 - binning.first_edge) / binning.width);
    // A value below the first edge, or a NaN place, goes to bin 0.
    if (!(place > 0)) return 0;
    // The top R0 can land one past the last bin when the range is an exact multiple of the width.
    // The clamp keeps it in the last bin.
    return std::min(binning.count - 1, static_cast<std::size_t>(place));
}

std::string FileName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

}  // namespace

std::vector<double> AxisTicks(double low, double high, int target) {
    std::vector<double> ticks;
    // Returns no ticks for an empty, reversed or infinite range, or for a target below 1.
    if (!(high > low) || !std::isfinite(high - low) || target < 1) return ticks;
    const double rough = (high - low) / target;
    // The power of ten at or below the rough step. Steps of 1, 2, 5 and then 10 times it are tried
    // until one is at least the rough step. For 0..7 with a target of 8: rough 0.875, power 0.1,
    // step 1, ticks 0 to 7.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {2.0, 5.0, 10.0}) {
        if (step >= rough * (1 - 1e-9)) break;  // 0.6 / 6 is a little more than 0.1
        step = factor * power;
    }
    // The small slack keeps a low that is a multiple of the step only through rounding, and the
    // slack on the loop bound does the same for high.
    const double first = std::ceil(low / step - 1e-9);
    for (double k = first; k * step <= high + step * 1e-9; ++k) ticks.push_back(k * step);
    return ticks;
}

namespace {

// marks: none for the R0s alone.
R0Histogram MakeHistogram(const R0Distribution& distribution, std::int32_t sample_size,
                          const SpecificR0Marks* marks, const std::string& data_file_path) {
    R0Histogram histogram;
    histogram.title = "Bootstrap R0 distribution of " + FileName(data_file_path);
    histogram.subtitle = "B = " + std::to_string(distribution.life_tables()) +
                         " bootstrap life tables, n = " + std::to_string(sample_size);
    if (marks != nullptr) {
        // With marks, their three figures open the legend's notes. Any messages below are added
        // after them.
        histogram.marks = *marks;
        histogram.notes = {
            "Specific R0 = " + StandardNumberText(marks->specific_r0),
            "Observed count = " + std::to_string(marks->observed),
            "Expected count (H) = " + StandardNumberText(marks->expected),
        };
    }
    const std::vector<R0Count>& values = distribution.values();
    if (values.empty()) {
        histogram.notes.push_back("The file holds no bootstrap life table.");
        return histogram;
    }
    if (!std::isfinite(values.back().r0 - values.front().r0)) {
        histogram.notes.push_back("The R0s of the file lie too far apart to be drawn.");
        return histogram;
    }

    const Binning binning = ChooseBinning(distribution);
    for (std::size_t i = 0; i < binning.count; ++i) {
        // Each edge computed once, so that one bin ends exactly where the next begins.
        const auto edge = [&](std::size_t k) {
            return binning.first_edge + static_cast<double>(k) * binning.width;
        };
        // Bin i's high edge and bin i+1's low edge come from the same expression, so they are the
        // same double.
        histogram.bins.push_back({edge(i), edge(i + 1), 0});
    }
    // Each R0 adds all its life tables to the single bin that holds it.
    for (const R0Count& value : values) {
        histogram.bins[BinOf(binning, value.r0)].life_tables += value.life_tables;
    }
    for (const HistogramBin& bin : histogram.bins) {
        histogram.tallest = std::max(histogram.tallest, bin.life_tables);
    }
    const double first = histogram.bins.front().low;
    const double last = histogram.bins.back().high;
    if (marks == nullptr) {
        // Nothing to mark.
    } else if (marks->specific_r0 >= first && marks->specific_r0 <= last) {
        histogram.specific_r0_bin = BinOf(binning, marks->specific_r0);
    } else {
        histogram.notes.push_back("The specific R0 lies beyond the R0s of the file.");
    }
    constexpr int kTicks = 8;
    histogram.r0_ticks = AxisTicks(first, last, kTicks);
    // The count axis reaches a round value at or above the tallest bar.
    std::vector<double>& counts = histogram.count_ticks;
    // Ticks from 0 to the tallest bar. For 230: step 50 and ticks 0 to 200. Since 200 is below
    // 230, a tick at 250 is added.
    counts = AxisTicks(0, static_cast<double>(histogram.tallest), kTicks / 2 + 1);
    if (counts.size() >= 2 && counts.back() < static_cast<double>(histogram.tallest)) {
        counts.push_back(counts.back() + (counts[1] - counts[0]));
    }
    return histogram;
}

}  // namespace

R0Histogram MakeR0Histogram(const R0Distribution& distribution, std::int32_t sample_size,
                            const SpecificR0Marks& marks, const std::string& data_file_path) {
    // Both overloads share MakeHistogram, which takes a null marks pointer to mean no specific R0.
    return MakeHistogram(distribution, sample_size, &marks, data_file_path);
}

R0Histogram MakeR0Histogram(const R0Distribution& distribution, std::int32_t sample_size,
                            const std::string& data_file_path) {
    return MakeHistogram(distribution, sample_size, nullptr, data_file_path);
}

}  // namespace korvex::plot
