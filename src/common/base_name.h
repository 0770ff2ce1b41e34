// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The prefix of the report file names, cut from the data file's path. Paths
// of 36 code points or more lose their last `long_cut` code points (31 for an
// A5 run, 32 for the specific-sample report), 29 to 34 lose 28, 21 to 27 lose
// 20 and 11 to 19 lose 10: for the long names that the producing tool writes,
// that leaves its own prefix. Where the cut would fall on no rule (10 or fewer,
// 20, 28 or 35) or reach into the folder part, the reports take the data
// file's own name without its extension, so they stand beside it and never
// under an earlier run's name.
std::string OutputBaseNameFor(std::string_view data_file_name, int long_cut);

// The path without the extension of its file name (the last "." of the name
// and what follows, unless that "." is the name's first character).
std::string PathWithoutExtension(std::string_view path);

// Number of Unicode code points in UTF-8 text (a stray byte counts as one).
std::size_t CodePointCount(std::string_view text);

}  // namespace korvex
