// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvex/every_value.h"

namespace korvex::plot {

// One bar of the picture of every value: the values low <= v < high (the
// last bar holds its high edge too), or a single value drawn as a narrow
// bar around it; observed is S and expected is H, summed over its values.
struct ValueBar {
    double low = 0;
    double high = 0;
    double centre = 0;  // where the expected count's point stands
    std::int64_t observed = 0;
    double expected = 0;
};

// A value marked by a dashed line: the values at ranks 0.025 and 0.975.
struct ValueMark {
    double value = 0;
    std::string label;  // "rank 0.025: 2.25"
};

// The picture of observed (bars) against expected counts (points joined by
// a line) over every value of a rate, as numbers and texts, so that a test
// can check it without looking at pixels.
struct EveryValuePlot {
    std::string title;           // names the rate and the data file
    std::string subtitle;        // B, n and the number of values
    bool bar_per_value = true;   // false: the values fall into bins of equal width
    std::vector<ValueBar> bars;  // in ascending order
    double low = 0;              // the value axis
    double high = 1;
    double tallest = 0;  // the largest count, observed or expected, of one bar
    std::vector<ValueMark> marks;
    std::vector<std::string> notes;  // the legend's lines, after its two symbols
    std::string value_axis_title;
    std::string count_axis_title;
    std::vector<double> value_ticks;
    std::vector<double> count_ticks;
    std::vector<std::string> count_tick_texts;
};

// Up to this many values, one bar each; beyond, bins of equal width.
inline constexpr std::size_t kMostValueBars = 120;
inline constexpr std::size_t kValueBins = 80;

EveryValuePlot MakeEveryValuePlot(const EveryValueTable& table, const std::string& data_file_path);

}  // namespace korvex::plot
