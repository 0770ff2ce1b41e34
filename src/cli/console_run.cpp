// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_run.h"

#include <filesystem>
#include <iostream>
#include <new>

#include "bootstrap/condition_line.h"
#include "common/errors.h"
#include "common/utf8_path.h"

namespace korvex::cli {

std::string DialogPath(const std::string& file) {
    return GenericUtf8FromPath(std::filesystem::absolute(PathFromUtf8(file)).lexically_normal());
}

void AnswerCorrection(ConsoleScreen& screen, const std::string& fix) {
    if (fix == "yes") {
        screen.AnswerBox(kCorrectionTitle, Answer::kYes);
    } else if (fix == "no") {
        screen.AnswerBox(kCorrectionTitle, Answer::kNo);
    } else {
        screen.ComplainBox(kCorrectionTitle);
    }
}

int FinishedRunExitCode(const ConsoleScreen& screen, const std::string& fix,
                        const Session& session) {
    if (screen.exit_code() != 0) return screen.exit_code();
    if (screen.complaints() > 0) {
        // A condition line still not accepted means the correction was refused.
        if (fix.empty() && !IsAcceptedCondition(session.record_set.condition())) {
            std::cerr << "korvex-cli: the condition line of the file is not one of the accepted "
                         "lines; answer the correction with --fix-condition yes or no.\n";
        }
        return kUsageError;
    }
    return kDone;
}

int GuardedRun(ConsoleScreen& screen, const std::string& fix, const Session& session,
               const std::function<void()>& run) {
    try {
        run();
    } catch (const ProgramEndRequest& end) {
        screen.EndProgram(end.exit_code());
    } catch (const KorvexError& error) {
        screen.MessageBox(error.what(), Buttons::kOk, "", Icon::kCritical);
        screen.EndProgram(kReadOrWriteError);
    } catch (const std::bad_alloc&) {
        screen.MessageBox("There is not enough memory for this bootstrap record file.",
                          Buttons::kOk, "", Icon::kCritical);
        screen.EndProgram(kReadOrWriteError);
    }
    return FinishedRunExitCode(screen, fix, session);
}

}  // namespace korvex::cli
