// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "korvex/specific_rate.h"

namespace korvex::plot {

// The histogram of the bootstrap values of one rate, R0 or lambda.

// One bar: the life tables with low <= value < high (the last bar holds its
// high edge too).
struct HistogramBin {
    double low = 0;
    double high = 0;
    std::int64_t life_tables = 0;
    friend bool operator==(const HistogramBin&, const HistogramBin&) = default;
};

// What an A5 analysis adds to the picture of the values of its rate.
struct SpecificValueMarks {
    double specific_value = 0;  // the specific R0 or lambda
    std::int64_t observed = 0;  // S
    double expected = 0;        // H
};

// The picture of the bootstrap values of a rate, as numbers and texts: what
// the drawing shows, so that a test can check it without looking at pixels.
struct RateHistogram {
    std::string title;               // names the rate and the data file
    std::string subtitle;            // B and n
    std::vector<HistogramBin> bins;  // side by side, in ascending order
    std::int64_t tallest = 0;        // the most life tables in one bin
    SpecificValueMarks marks;        // all 0 when nothing is marked
    std::optional<std::size_t>
        specific_value_bin;           // none when the value is beyond the bins or unmarked
    std::vector<std::string> notes;   // written on the picture, one line each
    std::string value_axis_title;     // "R0 (net reproductive rate)"
    std::vector<double> value_ticks;  // the labelled values of the rate's axis
    std::vector<double> count_ticks;  // and of the count axis
    std::vector<std::string> count_tick_texts;  // the count axis's labels: "150,000"
};

// The bins follow the Freedman-Diaconis rule, kept to 10 to 60 bins; when
// the values are steps of one size apart (R0s: offspring counts over n), a
// bin is a whole number of steps centred so that no value falls on an edge,
// and no bar is tall only because it holds one step more than its
// neighbours. The rate is the distribution's.
RateHistogram MakeRateHistogram(const RateDistribution& distribution, std::int32_t sample_size,
                                const SpecificValueMarks& marks, const std::string& data_file_path);

// The values alone, as a file shows them before any analysis: no bin marked
// and no notes of a specific value.
RateHistogram MakeRateHistogram(const RateDistribution& distribution, std::int32_t sample_size,
                                const std::string& data_file_path);

// About `target` round values (1, 2 or 5 times a power of ten apart) from low
// to high, both included when they are round.
std::vector<double> AxisTicks(double low, double high, int target);

}  // namespace korvex::plot
