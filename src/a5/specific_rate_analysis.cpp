// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/specific_rate_analysis.h"

#include <new>
#include <system_error>
#include <thread>

#include "a5/all_compositions.h"
#include "a5/grouping.h"
#include "a5/rate_wording.h"
#include "a5/selection.h"
#include "common/base_name.h"
#include "common/joined_thread.h"
#include "common/number_text.h"
#include "common/time_text.h"

namespace korvex {
namespace {

// Builds the closing text like the R0 message, but each sentence takes the rate's name from
// WordingOf, so it reads R0 or lambda. For example, 12 selected in 11 groups gives a surplus of 1
// and the sentence about two life tables.
std::string FinalMessageText(const SpecificRateResult& results, const std::string& display_time) {
    const RateWording& words = WordingOf(results.specific.rate);
    const std::int64_t selected = results.selection.size();
    // Made signed so that selected - distinct stays signed.
    const auto distinct = static_cast<std::int64_t>(results.grouping.groups.size());
    std::string message = "Data file ready!\n" + display_time + "\n";
    message += Words({"\nTotal number of life tables with ", words.name, " =",
                      StandardNumberText(results.specific.value), " is ", std::to_string(selected),
                      ".\n"});
    // Equal counts mean each group holds a single life table; an empty selection with no groups
    // also ends here.
    if (selected == distinct) {
        message += Words(
            {"All life tables of this ", words.name, " have different individual compositions.\n"});
        return message;
    }
    message += Words({"Total number of different life tables with this ", words.name, " is ",
                      std::to_string(distinct), ".\n"});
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

std::string SpecificRateReportBase(const std::string& data_file_path, SpecificRate specific) {
    return OutputBaseNameFor(data_file_path, kA5NameCut) + RateTag(specific.rate, specific.value);
}

std::string SpecificRateFinalMessage(const SpecificRateResult& result, std::int64_t run_seconds) {
    return FinalMessageText(result, DisplayTimeText(run_seconds));
}

// Does both passes on the calling thread and starts no thread. Each part is skipped when sums
// already has it, so a second call does nothing, and a later AnalyseSpecificRate neither starts a
// counter nor sums again.
void PrepareSharedSums(const RecordSet& records, SharedSums& sums, Progress& progress) {
    if (!sums.different_values) sums.different_values = CountDifferentValues(records);
    if (!sums.bootstrap_sum) sums.bootstrap_sum = SumOfDistinctCoefficients(records, progress);
}

SpecificRateResult AnalyseSpecificRate(const RecordSet& records, SpecificRate specific,
                                       SharedSums& sums, Progress& progress) {
    SpecificRateResult result;
    result.specific = specific;

    // The different values are counted on a second thread, beside the
    // selection and the compositions; only this thread tells the progress.
    // The thread is joined however the passes end.
    std::optional<DifferentValues> different;
    // Declared after different, so the thread it holds is joined before different goes out of
    // scope.
    JoinedThread counter;
    // The thread is started only while the counts are missing and more than one hardware thread is
    // reported. A reported 0 (unknown) keeps the count on this thread.
    if (!sums.different_values && std::thread::hardware_concurrency() > 1) {
        try {
            counter = JoinedThread([&] {
                try {
                    // On bad_alloc the optional stays empty, which the check below reads as not
                    // counted.
                    different = CountDifferentValues(records);
                } catch (const std::bad_alloc&) {
                    // Counted again below, where the failure can be reported.
                }
            });
        } catch (const std::system_error&) {
            // No thread: counted below.
        }
    }
    // Selection runs here while the values are counted, and only this thread is given progress.
    result.selection = SelectLifeTables(records, specific, progress);
    // Kept in sums, so later analyses of the same read, of either rate, skip this pass.
    if (!sums.bootstrap_sum) sums.bootstrap_sum = SumOfDistinctCoefficients(records, progress);
    result.bootstrap_sum = *sums.bootstrap_sum;
    if (!sums.different_values) {
        // The join makes the thread's write to different visible; joinable is false when no thread
        // was started or starting one failed.
        if (counter.joinable()) counter.join();
        // Empty means no thread ran or it ran out of memory. A failure in this count is thrown to
        // the caller.
        if (!different) different = CountDifferentValues(records);
        // From here on sums holds the counts, and later analyses of the read start no counter.
        sums.different_values = different;
    }
    result.different_values = *sums.different_values;
    result.grouping = GroupByComposition(records, result.selection.samples);
    // Called last, since it reads the selection, grouping and bootstrap sum just set.
    result.figures = ComputeSummaryFigures(records, result);
    return result;
}

}  // namespace korvex
