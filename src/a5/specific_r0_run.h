// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "a5/a5_reports.h"
#include "bootstrap/record_set.h"
#include "bootstrap/session.h"
#include "platform/screen.h"

namespace korvex {

inline constexpr const char* kSpecificR0Title =
    "Find life tables of a specific net reproductive rate and calculate their multinomial "
    "coefficients.";
inline constexpr const char* kTaskCompletedTitle = "Task completed.";

// An A5 run's report names: the data file's path less the producing tool's
// own ending of this many code points (see OutputBaseNameFor).
inline constexpr int kA5NameCut = 31;

// The A5 run for one specific R0: the explanation (No ends it), the record
// file, the specific R0, then selection, compositions, grouping and the four
// reports beside the data file, the run time and the final message. Read and
// analysis errors are thrown (KorvexError).
void RunSpecificR0Analysis(Session& session, Screen& screen, const RecordLimits& limits = {});

// The start of that run: the explanation and the record file, read into the
// session's record set. False when there is nothing to analyse (No, or no
// file chosen).
bool ExplainAndReadRecordFile(Session& session, Screen& screen, const RecordLimits& limits = {});

// The sum C over the different compositions of all samples, and the number
// of different lambdas, do not depend on the specific R0: the first analysis
// of a read computes them, the later ones of the same read take them from
// here.
struct SharedSums {
    std::optional<double> all_coefficient_sum;
    std::optional<std::int32_t> different_lambda_count;
};

// What the analysis of one specific R0 found and wrote.
struct SpecificR0Analysis {
    A5Results results;
    std::string report_base;                // the reports' path less their endings
    std::vector<std::string> report_paths;  // the four reports, in the order they are begun
};

// The reports' path less their endings, for a data file and a specific R0.
std::string SpecificR0ReportBase(const std::string& data_file_path, double specific_r0);

// Analyses one specific R0 of a record set already read: selection, the
// compositions of all samples (unless `sums` has them), grouping, the four
// reports with the run time since `start`, "Completed." and the final
// message.
SpecificR0Analysis AnalyseSpecificR0(const RecordSet& records, double specific_r0,
                                     Clock::time_point start, SharedSums& sums, Screen& screen);

}  // namespace korvex
