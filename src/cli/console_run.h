// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/console_progress.h"
#include "korvex/record_file.h"

namespace korvex::cli {

// The exit codes of korvex-cli.
inline constexpr int kDone = 0;
inline constexpr int kReadOrWriteError = 1;
// A usage error, a question the arguments left unanswered, or something the
// file does not hold.
inline constexpr int kUsageError = 2;

// The path as the desktop's file dialog would give it: absolute, without "."
// or "..", with "/" between folders (on Windows too, as Qt's dialogs give
// it), so that reports and messages name the same files.
std::string DialogPath(const std::string& file);

// The read request for a file and --fix-condition ("yes", "no" or "").
ReadOptions ReadOptionsFor(const std::string& fix_condition);

// A message on a line (or lines) of its own, as a message box would show it.
void PrintMessage(std::ostream& stream, std::string_view text);

// Runs a command and turns its failure into a message on standard error and
// an exit code: a UsageError or a refused condition line 2, any other
// failure of the engine 1. Returns run's own exit code when it ends well.
int GuardedRun(ConsoleProgress& progress, const std::function<int()>& run);

}  // namespace korvex::cli
