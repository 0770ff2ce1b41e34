// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "bootstrap/session.h"
#include "cli/console_screen.h"

namespace korvex::cli {

// The exit codes of korvex-cli.
inline constexpr int kDone = 0;
inline constexpr int kReadOrWriteError = 1;
// A usage error, a question the arguments left unanswered, or something the
// file does not hold.
inline constexpr int kUsageError = 2;

// The path as a file dialog returns it: absolute, without "." or "..", with
// "/" between folders (on Windows too, as Qt's dialogs give it).
std::string DialogPath(const std::string& file);

// Answers the condition-line correction with --fix-condition: "yes", "no", or
// "" for no answer (the box is then printed on standard error).
void AnswerCorrection(ConsoleScreen& screen, const std::string& fix);

// The exit code of a run that has ended on the screen: the program end it
// asked for, 2 when a box was left unanswered (with a word on --fix-condition
// when that was the one), 0 otherwise.
int FinishedRunExitCode(const ConsoleScreen& screen, const std::string& fix,
                        const Session& session);

// Runs `run` as the A5 button runs an analysis: an error is printed on
// standard error and ends the run with exit code 1; Cancel in the
// condition-line correction ends it quietly. Returns the exit code.
int GuardedRun(ConsoleScreen& screen, const std::string& fix, const Session& session,
               const std::function<void()>& run);

}  // namespace korvex::cli
