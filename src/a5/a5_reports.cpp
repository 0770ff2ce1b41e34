// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/a5_reports.h"

#include <string>
#include <vector>

#include "a5/report_items.h"
#include "a5/summary_figures.h"
#include "common/number_text.h"
#include "common/report_line.h"

namespace korvex {
namespace {

std::string Digits(std::int64_t value) {
    return std::to_string(value);
}

// The counts that head both files.
std::string Totals(const RecordSet& records, const A5Results& results) {
    const Selection& selection = results.selection;
    const std::vector<PrintedLine> lines = {
        {"Total number of bootstrap resamplings (B) is",
         static_cast<double>(records.sample_count())},
        {"Bootstrap sample size is ", static_cast<double>(records.sample_size())},
        {"Total number of different Ro is", static_cast<double>(selection.different_r0_count)},
        {"Total number of different finite rate is",
         static_cast<double>(results.different_lambda_count)},
        {"Total number of bootstrap life tables with specific Ro", results.specific_r0, " is",
         static_cast<double>(selection.size())},
        {"Total number of different bootstrap life tables with specific Ro is",
         static_cast<double>(results.grouping.groups.size())},
    };
    std::string text;
    for (const PrintedLine& line : lines) text += line.str();
    return text;
}

void WriteGroup(A5Reports& reports, const CompositionGroup& group, std::int32_t number,
                std::int32_t n) {
    std::string entry = WrittenLine().Text("Serial no. " + Digits(number)).str();
    entry += WrittenLine().Text("Bootstrap Sample: " + Digits(group.first_sample)).str();
    if (group.tally >= 2) {
        // No blanks around the tally: kept as users know it.
        entry += WrittenLine().Text("There are" + Digits(group.tally) + "life tables.").str();
    }
    entry += TwentyPerLine(group.composition.data(), n);
    entry += WrittenLine()
                 .Text("The multinomial coefficient for the bootstrap sample no. " + Digits(number))
                 .str();
    entry += WrittenLine().Number(group.coefficient).str();
    reports.summary.Write(entry);
    reports.coefficients.Write(WrittenLine().Number(number).Number(group.coefficient).str());

    entry =
        WrittenLine().Text("Net reproductive rate of bootstrap sample no. " + Digits(number)).str();
    entry += PrintedLine().Number(group.r0).str();
    entry += WrittenLine()
                 .Text("Finite rate of increase of bootstrap sample no. " + Digits(number))
                 .str();
    entry += PrintedLine().Number(group.lambda).str();
    entry += Rule('=');
    reports.summary.Write(entry);
}

std::string RepetitionLine(double surplus) {
    if (surplus == 1) {
        return PrintedLine{"There are two life tables with the same individual composition."}.str();
    }
    if (surplus > 1) {
        return PrintedLine{"There are " + StandardNumberText(surplus) +
                           " life tables with same composition of individuals."}
            .str();
    }
    return "";
}

// A to H and the observed count. The odd spacing of some lines is kept as
// users know it.
std::string Summary(const RecordSet& records, const A5Results& results) {
    const SummaryFigures figures = ComputeSummaryFigures(records, results);
    const double b = figures.b;
    const double s = figures.selected;
    const double r0 = results.specific_r0;
    const std::string n_text = ShortNumberText(figures.n);

    const std::vector<PrintedLine> lines = {
        {"MNC: Multinomial Coefficient."},
        {"Theo. MNC: Theoretical Multinomial Coefficient."},
        {"Total number of bootstrap resamplings (B) is", b, "."},
        {"Bootstrap sample size (n) is", figures.n, "."},
        {"Total number of different Ro in", b, "is",
         static_cast<double>(results.selection.different_r0_count), "."},
        {"Total number of different finite rates in", b, "is",
         static_cast<double>(results.different_lambda_count), "."},
        {"Total number of bootstrap life tables in", b, "with the specific Ro (=", r0, ") is", s,
         "."},
        {"Total number of different bootstrap life tables with specific Ro in", s, "is",
         figures.different, "."},
        {" "},
        {"Sum of all theo. MNC (i.e., A = n^n =", n_text, "^", n_text, ")=", figures.a, "."},
        {"Sum of all theo. MNC of", b, "bootstrap samples, i.e., C = Sum[S(MNC)] =", figures.c,
         "."},
        {"Sum of MNC of specific Ro (=", r0, ") i.e., D = S(MNC) =", figures.d},
        {" "},
        {"Probability of this bootstrap in all possible combinations, i.e., E = C/A = "
         "Sum{P[S(MNC)]} =",
         figures.e, "."},
        {"Probability of this specific Ro in all possible combinations, i.e., F = D/A = "
         "P[S(MNC)] =",
         figures.f, "."},
        {"Probability of this specific Ro in this bootstrap, i.e., P[P] = G = D/C =", figures.g,
         "."},
        {" "},
        {"Expected counts of this R0 = H = G*B =", figures.g, "*", b, "=", figures.h, "."},
        {"Observed counts of this R0 =", s, "."},
    };
    std::string text;
    for (const PrintedLine& line : lines) text += line.str();
    return text + RepetitionLine(s - figures.different);
}

}  // namespace

A5Reports WriteA5Reports(const RecordSet& records, const A5Results& results,
                         const std::string& report_base) {
    A5Reports reports{ReportFile(report_base + "_2_A5.txt"),
                      ReportFile(report_base + "_5_MNC_A5.txt")};
    const std::string totals = Totals(records, results);
    reports.summary.Write(
        PrintedLine().Text("The specific R0 is ").Number(results.specific_r0).str() + Rule('=') +
        totals);
    reports.coefficients.Write(
        WrittenLine()
            .Text("This file contains all multin. coeff. of diff. life tables of spec. R0 =" +
                  StandardNumberText(results.specific_r0))
            .str() +
        totals);
    std::int32_t number = 0;
    for (const CompositionGroup& group : results.grouping.groups) {
        WriteGroup(reports, group, ++number, records.sample_size());
    }
    reports.summary.Write(Summary(records, results));
    return reports;
}

}  // namespace korvex
