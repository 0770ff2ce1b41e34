#include "specsample/spec_sample.h"

#include <optional>

#include "bootstrap/bootstrap_file.h"
#include "bootstrap/condition_line.h"
#include "bootstrap/read_same_bootstrap_data.h"
#include "common/base_name.h"
#include "common/report_file.h"
#include "platform/screen.h"
#include "specsample/sample_number.h"
#include "specsample/spec_sample_report.h"

namespace korvex {
namespace {

constexpr const char* kResultTitle = "Calculation of MNC completed.";

// Copies sample k out of the record set, calculates its coefficient and
// appends its five lines.
void ReportSample(lifetabl& lt, std::int32_t k, ReportFile& report) {
    lt.SpecSampleR0 = lt.BootR0(k);
    lt.SpecSampleLambda = lt.BootLambda(k);
    for (std::int32_t p = 1; p <= lt.BootSampleSize; ++p) {
        lt.SpecSampleIndividual[p] = lt.BootIndividual(k, p);
    }
    CalculateMNCforSpecBootSampleA(lt);
    report.Write(SpecSampleLines(lt, k));
}

// One forward pass over the record file, reporting each sample the user
// names, until the user stops (nullopt) or the file ends before the named
// sample (that number). Both files are closed when it returns, however it
// returns.
std::optional<SampleNumber> ScanRecordFile(lifetabl& lt, Screen& screen, const Limits& limits,
                                           SampleNumber wanted) {
    BootstrapFile file(lt.DataFileName, limits);
    lt.BootCondition = CheckedCondition(file.ReadCondition(), screen);
    lt.OutputBaseName = OutputBaseNameFor(lt.DataFileName, 32);

    // Each named sample adds a whole entry: a run that fails later keeps them.
    ReportFile report(SpecSampleReportPath(lt), IfUnfinished::kKeep);
    report.Write(SpecSampleRule());
    file.ReadCounts(lt);
    const std::int32_t samples = lt.BootCount;
    for (std::int32_t k = 1; k <= samples; ++k) {
        file.ReadSample(lt, k);
        if (k % 65536 == 0) screen.Progress("Reading", file.bytes_read(), file.size());
        if (!wanted.Names(k)) continue;

        ReportSample(lt, k, report);
        if (screen.MessageBox(SpecSampleResultText(lt), Buttons::kYesNo, kResultTitle) !=
            Answer::kYes) {
            report.Close();
            return std::nullopt;
        }
        wanted = AskSampleNumber(screen);
        lt.SpecSampleNumber = wanted.value;
        if (wanted.IsZero()) {
            report.Write(SpecSampleRule());
            report.Close();
            return std::nullopt;
        }
    }
    file.ReadTrailer();
    screen.Progress("Reading", file.size(), file.size());
    report.Close();
    return wanted;
}

}  // namespace

void CalculateMNCforSpecBootSample(lifetabl& lt, Screen& screen, const Limits& limits) {
    const SampleNumber first = AskSampleNumber(screen);
    lt.SpecSampleNumber = first.value;
    if (first.IsZero()) {
        lt.RunConfirmed = "No";
        return;
    }
    if (first.positive) lt.RunConfirmed = "Yes";

    const std::string path = screen.OpenFileDialog(kOpenRecordFileTitle);
    if (path.empty()) return;
    if (lt.RunConfirmed == "Yes") screen.SetCaption(Control::txtDatafile, path);
    lt.DataFileName = path;

    // Without this box a number the file does not reach would end the run as
    // silently as a finished one, and a typing mistake would go unnoticed.
    if (const auto missing = ScanRecordFile(lt, screen, limits, first)) {
        screen.MessageBox(SampleNotFoundText(*missing, lt.BootCount), Buttons::kOk,
                          kSpecSampleTitle);
    }
}

}  // namespace korvex
