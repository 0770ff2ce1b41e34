// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_run.h"

#include <filesystem>
#include <iostream>

#include "cli/number_argument.h"
#include "korvex/system.h"

namespace korvex::cli {

// absolute resolves against the current folder and lexically_normal drops "." and ".." without
// touching the disk, so "a/./b/../c.txt" becomes the current folder followed by "/a/c.txt".
std::string DialogPath(const std::string& file) {
    return GenericUtf8FromPath(std::filesystem::absolute(PathFromUtf8(file)).lexically_normal());
}

// Any other text, "" included, keeps the default correction of ReadOptions.
ReadOptions ReadOptionsFor(const std::string& fix_condition) {
    ReadOptions options;
    if (fix_condition == "yes") options.correction = ConditionCorrection::kWithMating;
    if (fix_condition == "no") options.correction = ConditionCorrection::kWithoutMating;
    return options;
}

// A newline is added only when the text lacks one, and the flush makes the message appear before
// later output.
void PrintMessage(std::ostream& stream, std::string_view text) {
    stream << text << (text.ends_with('\n') ? "" : "\n") << std::flush;
}

int GuardedRun(ConsoleProgress& progress, const std::function<int()>& run) {
    try {
        return run();
    } catch (const UsageError& error) {
        // The bar's line is ended first in both handlers, so the message does not start after a
        // half-drawn bar.
        progress.EndLine();
        PrintMessage(std::cerr, error.what());
        return kUsageError;
    } catch (...) {
        progress.EndLine();
        // CurrentFailure is called inside the catch, where the exception being handled is still
        // available.
        const Failure failure = CurrentFailure();
        PrintMessage(std::cerr, failure.message);
        // A refused condition line is the one engine failure answered by an argument, so it alone
        // gets the hint and exit code 2.
        if (failure.kind != FailureKind::kRefusedCondition) return kReadOrWriteError;
        std::cerr << "korvex-cli: the condition line of the file is not one of the accepted "
                     "lines; answer the correction with --fix-condition yes or no.\n";
        return kUsageError;
    }
}

}  // namespace korvex::cli
