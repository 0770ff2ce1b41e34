/*
 * Builds the texts for the named-sample run that works on the lifetabl fields: the report's path,
 * the rule of 52 '=' signs that opens the report and can close it, the five lines written for each
 * sample found, the result box and the not-found box. Numbers in the report lines go through
 * PrintedLine, and the number in the result box through StandardNumberText.
 */
#include "specsample/spec_sample_report.h"

#include "common/number_text.h"
#include "common/report_line.h"
#include "specsample/sample_number.h"

namespace korvex {

std::string SpecSampleReportPath(const lifetabl& lt) {
    // Runs with the same base name and the same specific R0 build the same path.
    return lt.OutputBaseName + "_00_SpecBootLT" + ShortNumberText(lt.SpecificR0) + "_6.txt";
}

std::string SpecSampleRule() {
    return PrintedLine().Text(std::string(52, '=')).str();
}

std::string SpecSampleLines(const lifetabl& lt, std::int32_t sample) {
    return PrintedLine().Text("The specific bootstrap number is ").Number(sample).str() +
           PrintedLine().Text("The multinomial coefficient is ").Number(lt.SpecSampleMNC).str() +
           PrintedLine()
               .Text("The finite rate of increase of this bootstrap sample is ")
               .Number(lt.SpecSampleLambda)
               .str() +
           PrintedLine()
               .Text("The net reproductive rate of this bootstrap sample is ")
               .Number(lt.SpecSampleR0)
               .str() +
           PrintedLine().Text(" ").str();
}

std::string SpecSampleResultText(const lifetabl& lt) {
    return "Congratulation!\n\nMultinomial coefficient =" + StandardNumberText(lt.SpecSampleMNC) +
           "\n\nClick \"Yes\" to calculate MNC for next bootstrap life table.\n"
           "Click \"No\" to end.";
}

std::string SampleNotFoundText(const SampleNumber& number, std::int32_t samples) {
    // When the sample count is 0 or below there is no range to name, so that case gets its own
    // sentence.
    const std::string holds =
        samples >= 1 ? "The file holds the bootstrap samples 1 to " + std::to_string(samples) + "."
                     : std::string("The file holds no bootstrap samples.");
    return "Bootstrap sample " + number.text + " was not found.\n" + holds +
           "\nSamples can be named only in increasing order.";
}

}  // namespace korvex
