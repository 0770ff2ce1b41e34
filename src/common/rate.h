// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// The rates of a bootstrap life table that a record file gives for each
// sample and that an analysis selects by: its net reproductive rate (R0) and
// its finite rate of increase (lambda). A rate's value is its index in the
// table of rates below, in the order the record file writes them.
enum class Rate { kR0, kLambda };
inline constexpr std::size_t kRateCount = 2;

constexpr std::size_t IndexOf(Rate rate) {
    return static_cast<std::size_t>(rate);
}

// One value of each rate, indexed by IndexOf(rate).
using RateValues = std::array<double, kRateCount>;

// The words that name the rate of an analysis in its reports and its final
// message; one writer puts them into the same sentences for every rate.
struct RateWording {
    std::string_view heading;      // "The specific <heading> is"
    std::string_view name;         // "with <name> =", "this <name>", the coefficient file's head
    std::string_view report_name;  // "with specific <report_name>", "<report_name> = 0"
    std::string_view values;       // "Total number of different <values> is", "... in"
    // The rate counted beside it: "Total number of different <other_values>
    // is", and "... <other_values_in> in" in the summary.
    std::string_view other_values;
    std::string_view other_values_in;
};

// Everything that differs between the rates, one row each. A new rate is a
// new row here, a new value of Rate and the record file's column it is read
// from; the code that selects, counts, names and writes a rate indexes this
// table.
struct RateDescription {
    Rate rate = Rate::kR0;
    // The rate whose count of different values the reports give beside it.
    Rate reported_beside = Rate::kLambda;
    // The record file: the label before the value in a sample's line with
    // its separator, as the life-table tool writes it (the reader skips it at
    // once; a file with any other field there is read as well, only the
    // slower way), and what a read error calls the two.
    std::string_view file_label;          // "\"R0\","
    std::string_view file_label_missing;  // "the R0 label of "
    std::string_view file_value_missing;  // "the R0 of "
    // korvex-cli's summaries, messages and pictures.
    std::string_view name;             // "R0"
    std::string_view plural;           // "R0s"
    std::string_view axis_title;       // the picture's value axis: "R0 (net reproductive rate)"
    std::string_view option_help;      // "--r0: a specific <option_help> (repeatable)"
    std::string_view value_option;     // korvex-cli a5's option for a value: "--r0"
    std::string_view rank_option;      // and for a rank: "--r0-rank"
    std::string_view summary_command;  // korvex-cli's command that summarises it: "r0"
    // The reports' names: "<base>_R0 2.25", the tag followed by the short number text.
    std::string_view report_tag;  // "_R0"
    // korvex-cli's JSON ("rate", and the key of the specific value) and CSV column.
    std::string_view json_name;          // "R0"
    std::string_view json_specific_key;  // "specific_r0"
    std::string_view csv_column;         // "R0"
    RateWording wording;
};

// Every rate, indexed by IndexOf(rate). The R0 reports' words are those
// users know, odd spellings included: "Ro" in the counts, "finite rate" for
// lambda. The lambda reports say the same sentences, lambda and R0 in each
// other's places, in the words of the domain. None of them ever changes.
inline constexpr std::array<RateDescription, kRateCount> kRates = {{
    {
        .rate = Rate::kR0,
        .reported_beside = Rate::kLambda,
        .file_label = "\"R0\",",
        .file_label_missing = "the R0 label of ",
        .file_value_missing = "the R0 of ",
        .name = "R0",
        .plural = "R0s",
        .axis_title = "R0 (net reproductive rate)",
        .option_help = "R0",
        .value_option = "--r0",
        .rank_option = "--r0-rank",
        .summary_command = "r0",
        .report_tag = "_R0",
        .json_name = "R0",
        .json_specific_key = "specific_r0",
        .csv_column = "R0",
        .wording = {.heading = "R0",
                    .name = "R0",
                    .report_name = "Ro",
                    .values = "Ro",
                    .other_values = "finite rate",
                    .other_values_in = "finite rates"},
    },
    {
        .rate = Rate::kLambda,
        .reported_beside = Rate::kR0,
        .file_label = "\"lambda\",",
        .file_label_missing = "the lambda label of ",
        .file_value_missing = "the lambda of ",
        .name = "lambda",
        .plural = "lambdas",
        .axis_title = "lambda (finite rate of increase)",
        .option_help = "finite rate of increase, lambda",
        .value_option = "--lambda",
        .rank_option = "--lambda-rank",
        .summary_command = "lambda",
        .report_tag = "_Lambda",
        .json_name = "lambda",
        .json_specific_key = "specific_lambda",
        .csv_column = "lambda",
        .wording = {.heading = "finite rate of increase (lambda)",
                    .name = "lambda",
                    .report_name = "lambda",
                    .values = "lambdas",
                    .other_values = "R0s",
                    .other_values_in = "R0s"},
    },
}};

constexpr const RateDescription& DescriptionOf(Rate rate) {
    return kRates[IndexOf(rate)];
}

// Each row stands at its rate's index.
static_assert([] {
    for (std::size_t k = 0; k < kRateCount; ++k) {
        if (IndexOf(kRates[k].rate) != k) return false;
    }
    return true;
}());

// The rate whose korvex-cli name is `name` ("R0" or "lambda", exactly); none
// for any other text.
const RateDescription* RateNamed(std::string_view name);

// The specific value in the reports' names: "_R0 2.25", "_Lambda 1.0523".
std::string RateTag(Rate rate, double value);

}  // namespace korvex
