#pragma once

#include <cstdint>
#include <string>

#include "bootstrap/lifetabl.h"

namespace korvex {

struct SampleNumber;

// The report of named samples: OutputBaseName, "_00_SpecBootLT", the short
// text of the specific R0 of the last A5 run, "_6.txt".
std::string SpecSampleReportPath(const lifetabl& lt);

// The rule that opens the report, and closes it when the user ends with 0.
std::string SpecSampleRule();

// The five report lines of the sample just calculated.
std::string SpecSampleLines(const lifetabl& lt, std::int32_t sample);

// The text of the box that shows the coefficient and asks for another sample.
std::string SpecSampleResultText(const lifetabl& lt);

// The text of the box shown when the file ended before the named sample.
std::string SampleNotFoundText(const SampleNumber& number, std::int32_t samples);

}  // namespace korvex
