// Step 4 of an A5 run: the report and the coefficient file.

#include <cmath>
#include <string>

#include "a5/a5_steps.h"
#include "a5/report_items.h"
#include "common/report_line.h"

namespace korvex {
namespace {

// Plain digits, unlike the number text used in step 1, for serials and sample numbers in this
// report.
std::string Digits(std::int64_t value) { return std::to_string(value); }

// Lines 3 to 8 of the report header, which the coefficient file repeats.
std::string Totals(const lifetabl& lt) {
    // The same six lines head both files, so both carry the run's totals.
    return PrintedLine().Text("Total number of bootstrap resamplings (B) is").Number(lt.BootCount).str() +
           PrintedLine().Text("Bootstrap sample size is ").Number(lt.BootSampleSize).str() +
           PrintedLine().Text("Total number of different Ro is").Number(lt.DifferentR0Count).str() +
           PrintedLine()
               .Text("Total number of different finite rate is")
               .Number(lt.DifferentLambdaCount)
               .str() +
           PrintedLine()
               .Text("Total number of bootstrap life tables with specific Ro")
               .Number(lt.SpecificR0)
               .Text(" is")
               .Number(lt.SelectedCount)
               .str() +
           PrintedLine()
               .Text("Total number of different bootstrap life tables with specific Ro is")
               .Number(lt.DistinctCount)
               .str();
}

// Writes group g (1..DistinctCount) from the 1-based arrays step 3 fills: first the composition
// record, then the coefficient line to the second file, then R0 and lambda. Each group therefore
// yields exactly one coefficient line.
void WriteGroup(ReportFile& report, ReportFile& coefficients, const lifetabl& lt, std::int32_t g) {
    const auto group = static_cast<std::size_t>(g);
    const double mnc = lt.DistinctMNC[group];
    std::string record = WrittenLine().Text("Serial no. " + Digits(g)).str();
    record += WrittenLine().Text("Bootstrap Sample: " + Digits(lt.DistinctSample[group])).str();
    // A tally line appears only for compositions met two or more times among the selected tables.
    if (lt.DistinctTally[group] >= 2) {
        record += WrittenLine().Text("There are" + Digits(lt.DistinctTally[group]) + "life tables.").str();
    }
    // ClearGroups leaves one block of MaxIndividuals zero bytes for group 0, and each OpenGroup
    // appends one full block, so group g starts at g * MaxIndividuals; only its first n counts are
    // written.
    record += TwentyPerLine(lt.DistinctComposition.data() + group * lifetabl::MaxIndividuals,
                            lt.BootSampleSize);
    // The group serial g stands as the sample number in these text lines; the sample's own number
    // appears only in the Bootstrap Sample line.
    record += WrittenLine().Text("The multinomial coefficient for the bootstrap sample no. " + Digits(g)).str();
    record += WrittenLine().Number(mnc).str();
    report.Write(record);
    // Each coefficient line pairs the group number with its coefficient.
    coefficients.Write(WrittenLine().Number(g).Number(mnc).str());

    record = WrittenLine().Text("Net reproductive rate of bootstrap sample no. " + Digits(g)).str();
    record += PrintedLine().Number(lt.DistinctR0[group]).str();
    record += WrittenLine().Text("Finite rate of increase of bootstrap sample no. " + Digits(g)).str();
    record += PrintedLine().Number(lt.DistinctLambda[group]).str();
    record += Rule('=');
    report.Write(record);
}

// surplus is the number of selected tables beyond the first of each composition. For example, 5
// selected in 3 groups gives 2, written as a count; 1 gets the fixed sentence about two tables; 0
// or less adds nothing.
std::string RepetitionLine(double surplus) {
    if (surplus == 1) {
        return PrintedLine().Text("There are two life tables with the same individual composition.").str();
    }
    if (surplus > 1) {
        return PrintedLine()
            .Text("There are " + StandardNumberText(surplus) +
                  " life tables with same composition of individuals.")
            .str();
    }
    return "";
}

// A = n^n, the number of ordered samples of n out of n. C (from step 2) sums the coefficients of
// the distinct compositions among all samples, and D sums those of the selected groups. For n = 2
// the compositions (2,0), (1,1), (0,2) have coefficients 1, 2, 1, so A = 4; if all three occur, C
// = 4 and E = 1. If only (1,1) is selected, D = 2, F = 0.5, G = 0.5, and with B = 10, H = 5.
std::string Summary(const lifetabl& lt) {
    const double b = lt.BootCount;
    const double n = lt.BootSampleSize;
    const double s = lt.SelectedCount;
    const double a = std::pow(n, n);
    const double c = lt.SumAllDistinctMNC;
    const double d = lt.SumDistinctMNC;
    const double e = c / a;
    const double f = d / a;
    // Without a single sample there is no probability and no expected count.
    const double g = c == 0 ? 0 : d / c;
    // H scales G to the B resamplings, giving the count the specific R0 would be expected to
    // reach; the observed count s follows it.
    const double h = g * b;
    // A line holding one space separates the summary's blocks.
    const std::string blank = PrintedLine().Text(" ").str();

    std::string text = PrintedLine().Text("MNC: Multinomial Coefficient.").str();
    text += PrintedLine().Text("Theo. MNC: Theoretical Multinomial Coefficient.").str();
    text += PrintedLine().Text("Total number of bootstrap resamplings (B) is").Number(b).Text(".").str();
    text += PrintedLine().Text("Bootstrap sample size (n) is").Number(n).Text(".").str();
    text += PrintedLine()
                .Text("Total number of different Ro in")
                .Number(b)
                .Text("is")
                .Number(lt.DifferentR0Count)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Total number of different finite rates in")
                .Number(b)
                .Text("is")
                .Number(lt.DifferentLambdaCount)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Total number of bootstrap life tables in")
                .Number(b)
                .Text("with the specific Ro (=")
                .Number(lt.SpecificR0)
                .Text(") is")
                .Number(s)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Total number of different bootstrap life tables with specific Ro in")
                .Number(s)
                .Text("is")
                .Number(lt.DistinctCount)
                .Text(".")
                .str();
    text += blank;
    text += PrintedLine()
                .Text("Sum of all theo. MNC (i.e., A = n^n =")
                .Text(ShortNumberText(n))
                .Text("^")
                .Text(ShortNumberText(n))
                .Text(")=")
                .Number(a)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Sum of all theo. MNC of")
                .Number(b)
                .Text("bootstrap samples, i.e., C = Sum[S(MNC)] =")
                .Number(c)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Sum of MNC of specific Ro (=")
                .Number(lt.SpecificR0)
                .Text(") i.e., D = S(MNC) =")
                .Number(d)
                .str();
    text += blank;
    text += PrintedLine()
                .Text("Probability of this bootstrap in all possible combinations, i.e., E = C/A = "
                      "Sum{P[S(MNC)]} =")
                .Number(e)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Probability of this specific Ro in all possible combinations, i.e., F = D/A = "
                      "P[S(MNC)] =")
                .Number(f)
                .Text(".")
                .str();
    text += PrintedLine()
                .Text("Probability of this specific Ro in this bootstrap, i.e., P[P] = G = D/C =")
                .Number(g)
                .Text(".")
                .str();
    text += blank;
    text += PrintedLine()
                .Text("Expected counts of this R0 = H = G*B =")
                .Number(g)
                .Text("*")
                .Number(b)
                .Text("=")
                .Number(h)
                .Text(".")
                .str();
    text += PrintedLine().Text("Observed counts of this R0 =").Number(s).Text(".").str();
    // The repetition line, if any, closes the summary.
    return text + RepetitionLine(s - lt.DistinctCount);
}

}  // namespace

// Opens the report and coefficient files under the specific-R0 name, writes both headers, every
// group in order, then the summary to the report. Nothing is closed here; the files travel in the
// returned A5Reports.
A5Reports CalculateMNC03(lifetabl& lt) {
    const std::string base = lt.OutputBaseName + R0Tag(lt.SpecificR0);
    A5Reports files;
    files.report = ReportFile(base + "_2_A5.txt");
    files.coefficients = ReportFile(base + "_5_MNC_A5.txt");

    files.report.Write(PrintedLine().Text("The specific R0 is ").Number(lt.SpecificR0).str() +
                       Rule('=') + Totals(lt));
    files.coefficients.Write(
        WrittenLine()
            .Text("This file contains all multin. coeff. of diff. life tables of spec. R0 =" +
                  StandardNumberText(lt.SpecificR0))
            .str() +
        Totals(lt));
    // Groups are numbered from 1, matching the placeholder at index 0 of every group array.
    const auto groups = static_cast<std::int32_t>(lt.DistinctCount);
    for (std::int32_t g = 1; g <= groups; ++g) WriteGroup(files.report, files.coefficients, lt, g);
    files.report.Write(Summary(lt));
    return files;
}

}  // namespace korvex
