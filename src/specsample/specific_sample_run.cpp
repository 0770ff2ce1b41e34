// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/specific_sample_run.h"

#include <optional>

#include "bootstrap/record_file_loading.h"
#include "common/base_name.h"
#include "common/report_file.h"
#include "platform/screen.h"
#include "specsample/sample_coefficient.h"
#include "specsample/specific_sample_report.h"

namespace korvex {
namespace {

// The specific-sample report's name: the data file's path less the producing
// tool's own ending of this many code points (see OutputBaseNameFor).
constexpr int kSpecificSampleNameCut = 32;

// One forward pass over the record file, reporting each sample the user
// names, until the user stops (nullopt) or the file ends before the named
// sample (that number). The report keeps the entries of a run that fails
// later on.
std::optional<SampleNumber> ScanRecordFile(Session& session, Screen& screen,
                                           const RecordLimits& limits, SampleNumber wanted) {
    RecordSet& records = session.record_set;
    RecordFileReader file(records.path(), limits);
    ReadCheckedCondition(file, records, screen);

    ReportFile report(
        SpecificSampleReportPath(OutputBaseNameFor(records.path(), kSpecificSampleNameCut),
                                 session.specific_r0),
        IfUnfinished::kKeep);
    report.Write(SpecificSampleRule());
    file.ReadCounts(records);
    const bool read_to_end = ReadSamples(file, records, screen, [&](std::int32_t s) {
        if (!wanted.Names(s)) return true;
        const SampleResult result = AnalyseSample(records, s);
        report.Write(SampleReportLines(result));
        if (screen.MessageBox(SampleResultText(result), Buttons::kYesNo, kSampleResultTitle) !=
            Answer::kYes) {
            return false;
        }
        wanted = AskSampleNumber(screen);
        if (!wanted.IsZero()) return true;
        report.Write(SpecificSampleRule());
        return false;
    });
    report.Close();
    if (!read_to_end) return std::nullopt;
    return wanted;
}

}  // namespace

void RunSpecificSampleAnalysis(Session& session, Screen& screen, const RecordLimits& limits) {
    const SampleNumber first = AskSampleNumber(screen);
    if (first.IsZero()) {
        session.go_ahead = GoAhead::kNo;
        return;
    }
    // A negative number neither goes ahead nor declines: the last answer stands.
    if (first.positive) session.go_ahead = GoAhead::kYes;

    const std::string path = ChooseRecordFile(screen, session.go_ahead == GoAhead::kYes);
    if (path.empty()) return;
    session.record_set.set_path(path);

    // Without this box a number the file does not reach would end the run as
    // silently as a finished one, and a typing mistake would go unnoticed.
    if (const auto missing = ScanRecordFile(session, screen, limits, first)) {
        screen.MessageBox(SampleNotFoundText(*missing, session.record_set.sample_count()),
                          Buttons::kOk, kSpecificSampleTitle);
    }
}

}  // namespace korvex
