// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/specific_r0_analysis.h"

#include <new>
#include <system_error>
#include <thread>

#include "a5/all_compositions.h"
#include "a5/grouping.h"
#include "a5/selection.h"
#include "common/base_name.h"
#include "common/joined_thread.h"
#include "common/number_text.h"
#include "common/time_text.h"

namespace korvex {
namespace {

// Builds the closing text from two counts: the life tables selected and the composition groups
// among them. Equal counts end the text early. Otherwise it adds the group count and the surplus:
// 10 selected in 7 groups gives a surplus of 3 and "There are 3 life tables...", while a surplus
// of 1 gets its own sentence about two tables.
std::string FinalMessageText(const SpecificR0Result& results, const std::string& display_time) {
    const std::int64_t selected = results.selection.size();
    // The group count is made signed so that the subtraction below stays signed.
    const auto distinct = static_cast<std::int64_t>(results.grouping.groups.size());
    std::string message = "Data file ready!\n" + display_time + "\n";
    message += "\nTotal number of life tables with R0 =" + StandardNumberText(results.specific_r0) +
               " is " + std::to_string(selected) + ".\n";
    // Equal counts mean each group holds a single life table; an empty selection with no groups
    // also ends here.
    if (selected == distinct) {
        message += "All life tables of this R0 have different individual compositions.\n";
        return message;
    }
    message +=
        "Total number of different life tables with this R0 is " + std::to_string(distinct) + ".\n";
    const std::int64_t surplus = selected - distinct;
    if (surplus == 1) {
        message += "There are two life tables with the same individual composition.\n";
    } else {
        message += "There are " + std::to_string(surplus) +
                   " life tables with same composition of individuals.\n";
    }
    return message;
}

}  // namespace

std::string SpecificR0ReportBase(const std::string& data_file_path, double specific_r0) {
    return OutputBaseNameFor(data_file_path, kA5NameCut) + R0Tag(specific_r0);
}

std::string SpecificR0FinalMessage(const SpecificR0Result& result, std::int64_t run_seconds) {
    return FinalMessageText(result, DisplayTimeText(run_seconds));
}

SpecificR0Result AnalyseSpecificR0(const RecordSet& records, double specific_r0, SharedSums& sums,
                                   Progress& progress) {
    SpecificR0Result result;
    result.specific_r0 = specific_r0;

    // The lambdas are counted on a second thread, beside the selection and
    // the compositions; only this thread tells the progress. The thread is
    // joined however the passes end.
    std::int32_t different_lambdas = -1;  // not counted (yet)
    JoinedThread lambda_counter;
    // A thread is started only while the count is still missing and more than one hardware thread
    // is reported. A reported 0, meaning unknown, also keeps the count on this thread.
    if (!sums.different_lambda_count && std::thread::hardware_concurrency() > 1) {
        try {
            lambda_counter = JoinedThread([&] {
                try {
                    // A bad_alloc here leaves different_lambdas at -1, which the check below reads
                    // as not counted.
                    different_lambdas = CountDifferentLambdas(records);
                } catch (const std::bad_alloc&) {
                    // Counted again below, where the failure can be told.
                }
            });
        } catch (const std::system_error&) {
            // No thread: counted below.
        }
    }
    result.selection = SelectLifeTables(records, specific_r0, progress);
    // Computed once per SharedSums; later analyses of the same read reuse the stored sum.
    if (!sums.bootstrap_sum) sums.bootstrap_sum = SumOfDistinctCoefficients(records, progress);
    result.bootstrap_sum = *sums.bootstrap_sum;
    if (!sums.different_lambda_count) {
        // Joining before different_lambdas is read makes the other thread's write visible.
        // joinable is false when no thread was started or starting one failed.
        if (lambda_counter.joinable()) lambda_counter.join();
        // -1 here means no thread ran or it ran out of memory. A bad_alloc from this second count
        // reaches the caller.
        if (different_lambdas < 0) different_lambdas = CountDifferentLambdas(records);
        sums.different_lambda_count = different_lambdas;
    }
    result.different_lambda_count = *sums.different_lambda_count;
    result.grouping = GroupByComposition(records, result.selection.samples);
    // Called last, once every other field of result is set.
    result.figures = ComputeSummaryFigures(records, result);
    return result;
}

}  // namespace korvex
