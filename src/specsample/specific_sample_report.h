// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "specsample/sample_coefficient.h"

namespace korvex {

struct SampleNumber;

// The report of named samples: the base name, "_00_SpecBootLT", the short
// text of the specific R0 of the last A5 run, "_6.txt".
std::string SpecificSampleReportPath(const std::string& base_name, double last_specific_r0);

// The rule that opens the report, and closes it when the user ends with 0.
std::string SpecificSampleRule();

// The five report lines of a sample.
std::string SampleReportLines(const SampleResult& result);

// One line for a sample found, for a shell without boxes:
// "Sample 7: multinomial coefficient 2.11189410432E+15, R0 14.3, lambda 1.149826130994"
// (the numbers as the report writes them), without a line end.
std::string SampleFoundLine(const SampleResult& result);

// The text of the box that shows the coefficient and asks for another sample.
std::string SampleResultText(const SampleResult& result);

// The text of the box shown when the file ended before the named sample.
std::string SampleNotFoundText(const SampleNumber& number, std::int32_t samples);

}  // namespace korvex
