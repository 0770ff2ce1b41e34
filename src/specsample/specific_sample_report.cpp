// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/specific_sample_report.h"

#include <vector>

#include "common/number_text.h"
#include "common/report_line.h"
#include "specsample/sample_number.h"

namespace korvex {

// The name depends on both the base name and the R0 of the last A5 run, so a different R0 gives a
// different report file.
std::string SpecificSampleReportPath(const std::string& base_name, double last_specific_r0) {
    return base_name + "_00_SpecBootLT" + ShortNumberText(last_specific_r0) + "_6.txt";
}

std::string SpecificSampleRule() {
    constexpr std::size_t kRuleWidth = 52;
    return PrintedLine().Text(std::string(kRuleWidth, '=')).str();
}

std::string SampleReportLines(const SampleResult& result) {
    // The sample number is turned into a double so that it fits the text-and-number form that the
    // other numbered lines use; the last entry is a line holding a single blank, which separates
    // entries in the report.
    const std::vector<PrintedLine> lines = {
        {"The specific bootstrap number is ", static_cast<double>(result.sample)},
        {"The multinomial coefficient is ", result.coefficient},
        {"The finite rate of increase of this bootstrap sample is ", result.lambda},
        {"The net reproductive rate of this bootstrap sample is ", result.r0},
        {" "},
    };
    std::string text;
    for (const PrintedLine& line : lines) text += line.str();
    return text;
}

// Uses StandardNumberText, as the result box does, and adds no line end, so each shell ends the
// line itself.
std::string SampleFoundLine(const SampleResult& result) {
    return "Sample " + std::to_string(result.sample) + ": multinomial coefficient " +
           StandardNumberText(result.coefficient) + ", R0 " + StandardNumberText(result.r0) +
           ", lambda " + StandardNumberText(result.lambda);
}

// The same text as SpecSampleResultText, built from a SampleResult instead of the lifetabl fields.
std::string SampleResultText(const SampleResult& result) {
    return "Congratulation!\n\nMultinomial coefficient =" + StandardNumberText(result.coefficient) +
           "\n\nClick \"Yes\" to calculate MNC for next bootstrap life table.\n"
           "Click \"No\" to end.";
}

// The same wording as the lifetabl version; number.text is the rounded value, or the trimmed
// answer when the number is beyond a double.
std::string SampleNotFoundText(const SampleNumber& number, std::int32_t samples) {
    const std::string holds =
        samples >= 1 ? "The file holds the bootstrap samples 1 to " + std::to_string(samples) + "."
                     : std::string("The file holds no bootstrap samples.");
    return "Bootstrap sample " + number.text + " was not found.\n" + holds +
           "\nSamples can be named only in increasing order.";
}

}  // namespace korvex
