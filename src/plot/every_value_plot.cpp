// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/every_value_plot.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/utf8_path.h"
#include "plot/rate_histogram.h"

namespace korvex::plot {
namespace {

constexpr int kLegendDigits = 6;
constexpr int kWholeDigits = 15;

// Takes the last component of the path. A path with no file name, such as one ending in a
// separator, is shown whole.
std::string FileNameOf(const std::string& path) {
    const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    return name.empty() ? path : name;
}

// One narrow bar per value, a little narrower than the closest two values
// lie apart (the picture draws it a few pixels wide at least).
void BarPerValue(const EveryValueTable& table, EveryValuePlot& plot) {
    const std::vector<ValueRow>& rows = table.rows;
    // The rows are taken in ascending order, so the full range bounds the smallest neighbour gap
    // from above. Needs at least one row.
    double gap = rows.back().value - rows.front().value;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        gap = std::min(gap, rows[i].value - rows[i - 1].value);
    }
    // A single value gives a gap of 0, so its size comes from the value itself: 250 gets a gap of
    // 250, and 0 gets 1.
    if (!(gap > 0)) gap = std::max(1.0, std::fabs(rows.front().value));
    // Bars 0.8 gaps wide leave a space between the two closest values. For values 1, 2 and 4: gap
    // 1, bars [0.6, 1.4], [1.6, 2.4] and [3.6, 4.4].
    const double half = 0.4 * gap;
    for (const ValueRow& row : rows) {
        const double expected = table.FiguresOf(row).expected_count;
        plot.bars.push_back(
            {row.value - half, row.value + half, row.value, row.observed_count, expected});
    }
    // A margin, so that the end values' bars stand clear of the axes.
    const double margin = std::max(gap, 0.02 * (rows.back().value - rows.front().value));
    plot.low = rows.front().value - margin;
    plot.high = rows.back().value + margin;
}

// Bins of equal width from the smallest value to the largest.
void Binned(const EveryValueTable& table, EveryValuePlot& plot) {
    const double first = table.rows.front().value;
    // kValueBins bins share the range: from 0 to 160 each bin is 2 wide.
    const double width = (table.rows.back().value - first) / static_cast<double>(kValueBins);
    for (std::size_t k = 0; k < kValueBins; ++k) {
        const double low = first + static_cast<double>(k) * width;
        plot.bars.push_back({low, low + width, low + width / 2, 0, 0});
    }
    for (const ValueRow& row : table.rows) {
        // The largest value would fall at index kValueBins (160 → 80). The clamp puts it in the
        // last bin, which keeps its high edge. The lower clamp guards against a negative quotient
        // from rounding.
        const auto k = std::min(kValueBins - 1, static_cast<std::size_t>(std::max(
                                                    0.0, std::floor((row.value - first) / width))));
        plot.bars[k].observed += row.observed_count;
        plot.bars[k].expected += table.FiguresOf(row).expected_count;
    }
    plot.low = first;
    // Taken from the last bin's edge, so the axis ends exactly where the bins do.
    plot.high = plot.bars.back().high;
    plot.bar_per_value = false;
}

}  // namespace

EveryValuePlot MakeEveryValuePlot(const EveryValueTable& table, const std::string& data_file_path) {
    const RateDescription& rate = DescriptionOf(table.rate);
    const std::string name(rate.name);
    const std::string plural(rate.plural);
    EveryValuePlot plot;
    plot.title =
        "Observed and expected counts of every " + name + " of " + FileNameOf(data_file_path);
    plot.subtitle = "B = " + std::to_string(table.bootstrap_samples) +
                    " bootstrap life tables, n = " + std::to_string(table.sample_size) + ", " +
                    std::to_string(table.rows.size()) + " different " + plural;
    plot.value_axis_title = rate.axis_title;
    plot.count_axis_title = "Bootstrap life tables";
    // The early returns leave no bars, and the axis keeps its default of 0 to 1.
    if (table.rows.empty()) {
        plot.notes.push_back("The file holds no bootstrap life table.");
        return plot;
    }
    // A range that overflows to infinity, or that is NaN, would give no usable gap or bin width.
    if (!std::isfinite(table.rows.back().value - table.rows.front().value)) {
        plot.notes.push_back("The " + plural + " of the file lie too far apart to be drawn.");
        return plot;
    }
    // Up to kMostValueBars values, each gets its own bar. Beyond that, the values are binned and
    // the count axis names the bin width.
    if (table.rows.size() <= kMostValueBars) {
        BarPerValue(table, plot);
    } else {
        Binned(table, plot);
        plot.count_axis_title =
            "Bootstrap life tables per bin of width " +
            GroupedNumberText(plot.bars.front().high - plot.bars.front().low, kLegendDigits - 2);
    }
    for (const ValueBar& bar : plot.bars) {
        // The axis must fit both the bars and the expected points, whichever is taller.
        plot.tallest = std::max({plot.tallest, static_cast<double>(bar.observed), bar.expected});
    }
    // The values at ranks 25/1000 and 975/1000. PaintMarks puts the first mark's label left of its
    // line and the second's right of it.
    for (const auto& [rank, text] :
         {std::pair{Rank{25, 1000}, "0.025"}, {Rank{975, 1000}, "0.975"}}) {
        const double value = table.ValueAtRank(rank);
        plot.marks.push_back(
            {value, "rank " + std::string(text) + ": " + GroupedNumberText(value, kLegendDigits)});
    }
    // This assignment replaces the notes vector, which on this path holds nothing yet.
    plot.notes = {
        "Sum of S = " + GroupedNumberText(static_cast<double>(table.observed_sum), kWholeDigits) +
            ", sum of H = " + GroupedNumberText(table.expected_sum, kLegendDigits + 4),
        "Compositions with more than one " + name + ": " +
            GroupedNumberText(table.compositions_with_several_values, kWholeDigits),
    };
    constexpr int kTicks = 8;
    plot.value_ticks = AxisTicks(plot.low, plot.high, kTicks);
    // Room above the tallest bar for the legend, which stands in the top right.
    const double headroom = 1.4 * plot.tallest;
    plot.count_ticks = AxisTicks(0, headroom, kTicks / 2 + 1);
    // Extends the axis by one step when the ticks stop short of the headroom. For a tallest bar of
    // 100, the headroom is 140 and the ticks are 0, 50 and 100, so 150 is added.
    if (plot.count_ticks.size() >= 2 && plot.count_ticks.back() < headroom) {
        plot.count_ticks.push_back(plot.count_ticks.back() +
                                   (plot.count_ticks[1] - plot.count_ticks[0]));
    }
    for (const double count : plot.count_ticks) {
        plot.count_tick_texts.push_back(GroupedNumberText(count, kWholeDigits));
    }
    return plot;
}

}  // namespace korvex::plot
