// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "korvex/specific_rate.h"
#include "page_state.h"

// The engine's answers to the page, as JSON: each value with the text that
// the reports write, so that the page shows what korvex-cli prints.
namespace korvex::web {

using nlohmann::json;

// {"ok": false, "failure": {"kind", "message"}}: a request refused. The kind
// is "choice" for a wrong choice on the page (shown beside its control),
// "request" for a request that the table of requests does not take.
json Refusal(const std::string& message, const char* kind = "choice");

// The engine's failure being handled (inside a catch block), its message
// without the worker's folder of the data file at `data_path`.
json FailureAnswer(const std::string& data_path);

// {"ok": true} with the fields of `answer`.
json Done(json answer = json::object());

// A number as the page shows it: the value, and the text the reports and the
// desktop program write.
json Number(double value);

// A value of a rate with the life tables that have it.
json ValueJson(const RateCount& value);

// A rate's key and words.
json RateWords(Rate rate);

// The value at a rank from 0 to 1 typed as text ("0.975"), by the one rank
// rule; the rank must read.
json RankedValue(const RateDistribution& distribution, std::string_view rank_text);

// B and n, and for each rate: its different values, the smallest and
// largest, the values at the ranks, the 95 % interval in words and the
// picture of its values (korvex-cli's SVG).
json FileSummaryJson(const Session& session);

// Different values of a rate from index `first` (0-based, in ascending
// order), at most `count`, each with its life tables and the positions that
// it holds among all B values in ascending order.
json ValueListPage(const RateDistribution& distribution, std::int64_t first, std::int64_t count);

// The file names of reports written in the worker's folder, and their paths.
json ReportFiles(const std::vector<std::string>& paths);

// Rows first..first+count of an analysis's table of different life tables,
// in its order.
json GroupRows(const KeptAnalysis& analysis, std::int32_t n, std::int64_t first,
               std::int64_t count);

// The name of a file, without its folder.
std::string FileName(const std::string& path);

// `text` without the folder of the data file at `data_path`: the page names
// files without the worker's folder, which the user never saw.
std::string WithoutFolder(std::string text, const std::string& data_path);

}  // namespace korvex::web
