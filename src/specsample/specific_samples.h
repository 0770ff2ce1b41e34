// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/record_file_loading.h"
#include "common/progress.h"
#include "specsample/sample_coefficient.h"
#include "specsample/sample_list.h"
#include "specsample/sample_number.h"

namespace korvex {

// Bootstrap samples named by number, found in one forward pass over a
// record file.
struct SpecificSampleRequest {
    std::string path;  // the bootstrap record file
    ReadOptions read;
    SampleNumber first;  // the first sample to find; a front end asks for it before the file
    // The specific R0 of the last A5 analysis: the report's name carries it
    // (0 before the first).
    double last_specific_r0 = 0;
};

// What comes after a sample has been found and reported: the next number to
// find (in increasing order), 0 to end the report with its closing rule, or
// nothing to stop at once. Front ends that know all numbers beforehand
// answer from a list; the desktop program asks its user between samples.
using NextSample = std::function<std::optional<SampleNumber>(const SampleResult& found)>;

struct SpecificSampleResult {
    std::string report_path;
    std::vector<SampleResult> found;  // in the order found
    // A number that the file did not reach: the file was read to its end
    // without finding it.
    std::optional<SampleNumber> missing;
    std::int32_t sample_count = 0;  // B of the file
    // The R0 of sample 1, once it has been read.
    std::optional<double> first_sample_r0;
};

// Reads the file forward, reporting each sample named until `next` stops or
// the file ends before the named sample. Each found sample goes into the
// report at once, which keeps the whole entries of a run that fails later
// (ReadError, AnalysisError, ConditionLineError, Cancelled: Stage::kReading).
SpecificSampleResult FindSpecificSamples(const SpecificSampleRequest& request,
                                         const NextSample& next, Progress& progress);

// The samples of a list, in the order given: `next` for front ends that know
// every number before the file is read. The list ends with 0.
NextSample SamplesFromList(std::vector<SampleNumber> numbers);

// A list of samples to find, all named before the file is read.
struct SampleListRequest {
    std::string path;  // the bootstrap record file
    ReadOptions read;
    SampleList list;              // from ReadSampleList
    double last_specific_r0 = 0;  // as in SpecificSampleRequest
};

// Runs a list as every shell runs it (see SampleList): nothing when the list
// ends at once (a first number 0); otherwise FindSpecificSamples over the
// list, `found` called with each sample as it is reported. A refused or empty
// list is the caller's to present: it throws std::invalid_argument.
std::optional<SpecificSampleResult> FindListedSamples(
    const SampleListRequest& request, const std::function<void(const SampleResult&)>& found,
    Progress& progress);

}  // namespace korvex
