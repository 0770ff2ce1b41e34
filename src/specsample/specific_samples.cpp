// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/specific_samples.h"

#include <stdexcept>

#include "bootstrap/record_file_reader.h"
#include "common/base_name.h"
#include "common/report_file.h"
#include "specsample/specific_sample_report.h"

namespace korvex {
namespace {

// The specific-sample report's name: the data file's path less the producing
// tool's own ending of this many code points (see OutputBaseNameFor).
constexpr int kSpecificSampleNameCut = 32;

}  // namespace

// Opens the record file, checks its condition line, starts the report with its rule, reads the
// counts and then passes over every sample once. The callback analyses only the sample that wanted
// names and asks next for the number that follows. A callback that returns false stops the read.
SpecificSampleResult FindSpecificSamples(const SpecificSampleRequest& request,
                                         const NextSample& next, Progress& progress) {
    SpecificSampleResult result;
    RecordSet records;
    records.set_path(request.path);
    RecordFileReader file(request.path, request.read.limits);
    records.set_condition(CheckedCondition(file.ReadCondition(), request.read.correction));

    result.report_path = SpecificSampleReportPath(
        OutputBaseNameFor(request.path, kSpecificSampleNameCut), request.last_specific_r0);
    // kKeep leaves the entries already written in the file if a later read or analysis throws.
    ReportFile report(result.report_path, IfUnfinished::kKeep);
    report.Write(SpecificSampleRule());
    file.ReadCounts(records);
    // Taken right after the counts, so the not-found box can name the range even when the scan
    // stops early.
    result.sample_count = records.sample_count();

    SampleNumber wanted = request.first;
    const SampleReading reading = file.ReadAllSamples(
        records,
        [&](std::uint64_t bytes) { Advance(progress, Stage::kSampleScan, bytes, file.size()); },
        [&](std::int32_t s) {
            // Sample 1's R0 is kept even when sample 1 is not named, so the caller can use it as a
            // default R0.
            if (s == 1) result.first_sample_r0 = records.r0(1);
            // Names is false for saturated numbers and for numbers below the current sample, so a
            // number typed out of order is never matched. For example, after 7 the user types 3:
            // no later sample matches, the file is read to its end and missing becomes 3.
            if (!wanted.Names(s)) return true;
            const SampleResult found = AnalyseSample(records, s);
            report.Write(SampleReportLines(found));
            result.found.push_back(found);
            const std::optional<SampleNumber> after = next(found);
            // Stopping without a number writes no closing rule; only a 0 writes it.
            if (!after) return false;
            wanted = *after;
            if (!wanted.IsZero()) return true;
            report.Write(SpecificSampleRule());
            return false;
        });
    report.Close();
    // Without this a number the file does not reach would end the run as
    // silently as a finished one, and a typing mistake would go unnoticed.
    if (reading.read_to_end) result.missing = wanted;
    // missing was set only if every callback returned true, so it holds a number that no sample
    // matched, either beyond the file or out of order.
    return result;
}

// Hands out the numbers in order, one per call, and ignores the sample passed in. Once the numbers
// run out it gives SampleNumber{}, a 0, which writes the closing rule and stops. For the list "3
// 7" the rest is [7], so after 3 it gives 7 and after 7 it gives 0.
NextSample SamplesFromList(std::vector<SampleNumber> numbers) {
    return [numbers = std::move(numbers),
            next = std::size_t{0}](const SampleResult&) mutable -> std::optional<SampleNumber> {
        if (next < numbers.size()) return numbers[next++];
        return SampleNumber{};
    };
}

std::optional<SpecificSampleResult> FindListedSamples(
    const SampleListRequest& request, const std::function<void(const SampleResult&)>& found,
    Progress& progress) {
    // A refused list also has its numbers cleared, so callers must check both conditions before
    // running.
    if (request.list.not_a_number || request.list.empty()) {
        throw std::invalid_argument("a sample list that is refused or empty is never run");
    }
    // A first 0 ends with no file opened and no report written; the caller takes nullopt as
    // success.
    if (request.list.ends_at_once()) return std::nullopt;
    // The first number goes in as request.first, so only the numbers after it are fed through
    // next.
    std::vector<SampleNumber> rest(request.list.numbers.begin() + 1, request.list.numbers.end());
    const NextSample from_list = SamplesFromList(std::move(rest));
    // found is called before the next number is taken, so each sample reaches the shell in the
    // order it was read.
    const NextSample tell_and_go_on = [&](const SampleResult& sample) {
        found(sample);
        return from_list(sample);
    };
    return FindSpecificSamples({.path = request.path,
                                .read = request.read,
                                .first = request.list.numbers.front(),
                                .last_specific_r0 = request.last_specific_r0},
                               tell_and_go_on, progress);
}

}  // namespace korvex
