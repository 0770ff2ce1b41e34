// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "korvex/specific_r0.h"

namespace korvex::plot {

// One bar: the life tables with low <= R0 < high (the last bar holds its
// high edge too).
struct HistogramBin {
    double low = 0;
    double high = 0;
    std::int64_t life_tables = 0;
    friend bool operator==(const HistogramBin&, const HistogramBin&) = default;
};

// What an A5 analysis adds to the picture of the R0s.
struct SpecificR0Marks {
    double specific_r0 = 0;
    std::int64_t observed = 0;  // S
    double expected = 0;        // H
};

// The picture of the bootstrap R0s, as numbers and texts: what the drawing
// shows, so that a test can check it without looking at pixels.
struct R0Histogram {
    std::string title;                           // names the data file
    std::string subtitle;                        // B and n
    std::vector<HistogramBin> bins;              // side by side, in ascending order
    std::int64_t tallest = 0;                    // the most life tables in one bin
    SpecificR0Marks marks;                       // all 0 when nothing is marked
    std::optional<std::size_t> specific_r0_bin;  // none when the R0 is beyond the bins or unmarked
    std::vector<std::string> notes;              // written on the picture, one line each
    std::vector<double> r0_ticks;                // the labelled values of the R0 axis
    std::vector<double> count_ticks;             // and of the count axis
};

// The bins follow the Freedman-Diaconis rule, kept to 10 to 60 bins; when
// the R0s are steps of one size apart (offspring counts over n), a bin is a
// whole number of steps centred so that no R0 falls on an edge, and no bar
// is tall only because it holds one step more than its neighbours.
R0Histogram MakeR0Histogram(const R0Distribution& distribution, std::int32_t sample_size,
                            const SpecificR0Marks& marks, const std::string& data_file_path);

// The R0s alone, as a file shows them before any analysis: no bin marked and
// no notes of a specific R0.
R0Histogram MakeR0Histogram(const R0Distribution& distribution, std::int32_t sample_size,
                            const std::string& data_file_path);

// About `target` round values (1, 2 or 5 times a power of ten apart) from low
// to high, both included when they are round.
std::vector<double> AxisTicks(double low, double high, int target);

}  // namespace korvex::plot
