// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/a5_reports.h"

#include <string>
#include <vector>

#include "a5/rate_wording.h"
#include "a5/report_items.h"
#include "common/number_text.h"
#include "common/report_file.h"
#include "common/report_line.h"
#include "common/time_text.h"

namespace korvex {
namespace {

// Plain integer text, unlike Whole, which goes through StandardNumberText; listings use Whole and
// the group entries use Digits.
std::string Digits(std::int64_t value) {
    return std::to_string(value);
}

std::string Whole(std::int64_t value) {
    return StandardNumberText(static_cast<double>(value));
}

// The entry of sample s in a listing, with its serial number.
void WriteLifeTable(ReportFile& listing, const RecordSet& records, std::int32_t s,
                    std::int64_t serial) {
    // The whole entry is built as one string and written with a single Write.
    std::string entry = WrittenLine().Text("Serial no. " + Whole(serial)).str();
    entry += WrittenLine().Text("Bootstrap Sample: " + Whole(s)).str();
    entry += TwentyPerLine(records.individuals_of(s).data(), records.sample_size());
    entry += WrittenLine().Text("Net reproductive rate of bootstrap sample no. " + Whole(s)).str();
    entry += PrintedLine().Number(records.r0(s)).str();
    entry +=
        WrittenLine().Text("Finite rate of increase of bootstrap sample no. " + Whole(s)).str();
    entry += PrintedLine().Number(records.lambda(s)).str();
    entry += Rule('-');
    listing.Write(entry);
}

// "The specific R0 is  2.25 ", the first line of each report but the
// coefficient file.
std::string Heading(const RateWording& words, double shown_value) {
    return PrintedLine()
        .Text(Words({"The specific ", words.heading, " is "}))
        .Number(shown_value)
        .str();
}

// A listing of life tables under the value of the rate it shows.
void WriteListing(const std::string& path, const RecordSet& records, const RateWording& words,
                  double shown_value, const std::vector<std::int32_t>& samples,
                  const std::string& total_text) {
    ReportFile listing(path);
    listing.Write(Heading(words, shown_value));
    listing.Write(Rule('='));
    std::int64_t serial = 0;
    // Serial numbers start at 1 and follow the order of `samples`, independent of the sample
    // numbers themselves.
    for (const std::int32_t s : samples) WriteLifeTable(listing, records, s, ++serial);
    // The closing line gives the number of life tables listed after the caller's total text.
    listing.Write(PrintedLine{total_text, static_cast<double>(samples.size())}.str());
    listing.Close();
}

// The summary report and the coefficient file, written side by side.
struct A5Reports {
    ReportFile summary;       // <report_base>_2_A5.txt
    ReportFile coefficients;  // <report_base>_5_MNC_A5.txt
};

// The counts that head both files.
std::string Totals(const RecordSet& records, const SpecificRateResult& results) {
    // The same six counts head both the summary and the coefficient file, so they are built once
    // per report set.
    const RateWording& words = WordingOf(results.specific.rate);
    const Rate rate = results.specific.rate;
    const Rate other = OtherRate(rate);
    const std::vector<PrintedLine> lines = {
        {"Total number of bootstrap resamplings (B) is",
         static_cast<double>(records.sample_count())},
        {"Bootstrap sample size is ", static_cast<double>(records.sample_size())},
        {Words({"Total number of different ", words.values, " is"}),
         static_cast<double>(results.different_values.of(rate))},
        {Words({"Total number of different ", words.other_values, " is"}),
         static_cast<double>(results.different_values.of(other))},
        {Words({"Total number of bootstrap life tables with specific ", words.report_name}),
         results.specific.value, " is", static_cast<double>(results.selection.size())},
        {Words({"Total number of different bootstrap life tables with specific ", words.report_name,
                " is"}),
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
    // The tally line appears only for a composition found in two or more life tables.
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
    // The coefficient file gets one line per group, the group number and its coefficient, written
    // between the two halves of the summary entry.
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

// The surplus is the observed count less the different life tables: 4 in 3 gives 1 and the fixed
// sentence, 7 in 4 gives "There are 3 ...", and 0 or less adds nothing.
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
std::string Summary(const SpecificRateResult& results) {
    const SummaryFigures& figures = results.figures;
    const RateWording& words = WordingOf(results.specific.rate);
    const Rate rate = results.specific.rate;
    const Rate other = OtherRate(rate);
    const double b = figures.bootstrap_samples;
    const double s = figures.observed_count;
    const double value = results.specific.value;
    // n appears as short text twice in the A = n^n line, while A itself is printed in full.
    const std::string n_text = ShortNumberText(figures.sample_size);

    const std::vector<PrintedLine> lines = {
        {"MNC: Multinomial Coefficient."},
        {"Theo. MNC: Theoretical Multinomial Coefficient."},
        {"Total number of bootstrap resamplings (B) is", b, "."},
        {"Bootstrap sample size (n) is", figures.sample_size, "."},
        {Words({"Total number of different ", words.values, " in"}), b, "is",
         static_cast<double>(results.different_values.of(rate)), "."},
        {Words({"Total number of different ", words.other_values_in, " in"}), b, "is",
         static_cast<double>(results.different_values.of(other)), "."},
        {"Total number of bootstrap life tables in", b,
         Words({"with the specific ", words.report_name, " (="}), value, ") is", s, "."},
        {Words({"Total number of different bootstrap life tables with specific ", words.report_name,
                " in"}),
         s, "is", figures.different_life_tables, "."},
        {" "},
        {"Sum of all theo. MNC (i.e., A = n^n =", n_text, "^", n_text,
         ")=", figures.all_compositions_sum, "."},
        {"Sum of all theo. MNC of", b,
         "bootstrap samples, i.e., C = Sum[S(MNC)] =", figures.bootstrap_sum, "."},
        {Words({"Sum of MNC of specific ", words.report_name, " (="}), value,
         ") i.e., D = S(MNC) =", figures.specific_sum},
        {" "},
        {"Probability of this bootstrap in all possible combinations, i.e., E = C/A = "
         "Sum{P[S(MNC)]} =",
         figures.probability_of_bootstrap, "."},
        {Words({"Probability of this specific ", words.report_name,
                " in all possible combinations, i.e., F = D/A = P[S(MNC)] ="}),
         figures.probability_among_all, "."},
        {Words({"Probability of this specific ", words.report_name,
                " in this bootstrap, i.e., P[P] = G = D/C ="}),
         figures.probability_within_bootstrap, "."},
        {" "},
        {Words({"Expected counts of this ", words.name, " = H = G*B ="}),
         figures.probability_within_bootstrap, "*", b, "=", figures.expected_count, "."},
        {Words({"Observed counts of this ", words.name, " ="}), s, "."},
    };
    std::string text;
    for (const PrintedLine& line : lines) text += line.str();
    // The repetition line, if any, closes the summary; WriteA5Reports appends the time line after
    // it.
    return text + RepetitionLine(s - figures.different_life_tables);
}

}  // namespace

std::vector<std::string> WriteA5Reports(const RecordSet& records, const SpecificRateResult& results,
                                        const std::string& report_base, std::int64_t run_seconds) {
    const RateWording& words = WordingOf(results.specific.rate);
    const double value = results.specific.value;
    std::vector<std::string> paths;
    // Paths follow kA5ReportEndings, so paths[0] and paths[1] are the two listings, paths[2] the
    // summary and paths[3] the coefficient file.
    for (const char* ending : kA5ReportEndings) paths.push_back(report_base + ending);
    WriteListing(paths[0], records, words, value, results.selection.samples,
                 Words({"Total number of bootstrap life tables with the specific ",
                        words.report_name, " is"}));
    // The zero-rate listing is headed with 0 as the value shown and lists selection.zero_samples.
    WriteListing(
        paths[1], records, words, 0, results.selection.zero_samples,
        Words({"Total number of bootstrap life tables with ", words.report_name, " = 0 is"}));

    // The two listings are written and closed before the summary and coefficient file are opened
    // side by side.
    A5Reports reports{ReportFile(paths[2]), ReportFile(paths[3])};
    const std::string totals = Totals(records, results);
    reports.summary.Write(Heading(words, value) + Rule('=') + totals);
    reports.coefficients.Write(
        WrittenLine()
            .Text(Words({"This file contains all multin. coeff. of diff. life tables of spec. ",
                         words.name, " =", StandardNumberText(value)}))
            .str() +
        totals);
    // Groups are numbered from 1 in the grouping's order, and the same number labels a group in
    // both files.
    std::int32_t number = 0;
    for (const CompositionGroup& group : results.grouping.groups) {
        WriteGroup(reports, group, ++number, records.sample_size());
    }
    reports.summary.Write(Summary(results));
    // The run time comes from the caller and is written as the summary's last line before both
    // files are closed.
    reports.summary.Write("\n" + ReportTimeText(run_seconds) + "\r\n");
    reports.summary.Close();
    reports.coefficients.Close();
    return paths;
}

}  // namespace korvex
