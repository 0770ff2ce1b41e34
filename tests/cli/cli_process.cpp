// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_process.h"

#include <sys/wait.h>

#include <cstdlib>

namespace korvex::testing {
namespace {

// The text in single quotes for the shell, its own single quotes escaped.
std::string Quoted(const std::string& text) {
    // Shell single quotes take no escapes, so each ' closes the quote, adds an escaped quote and
    // reopens it: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Outcome RunProgram(const TempDir& dir, const std::string& program,
                   const std::vector<std::string>& arguments, const Start& start) {
    std::string command;
    // The cd runs in the same shell as the program, and && keeps the program from starting in the
    // wrong folder if cd fails.
    if (!start.folder.empty()) command += "cd " + Quoted(start.folder.string()) + " && ";
    // The environment text is left unquoted, so the shell splits it into its own words.
    if (!start.environment.empty()) command += start.environment + " ";
    command += Quoted(program);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    const auto out = dir.path() / "stdout.log";
    const auto err = dir.path() / "stderr.log";
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    // std::system returns a wait status, not the exit code.
    const int status = std::system(command.c_str());
    Outcome outcome;
    // A program killed by a signal has no exit code and is reported as -1.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    // The logs are deleted so that the folder keeps only what the program itself left there.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

Outcome RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const Start& start) {
    return RunProgram(dir, KORVEX_CLI, arguments, start);
}

std::string WithoutRunTime(const std::string& summary_report) {
    // The search takes the last such line. The cut at time + 2 keeps the CR LF that ends the line
    // before it and drops the blank line and the time. A report without that line comes back
    // whole.
    const auto time = summary_report.rfind("\r\n\nTotal time = ");
    return time == std::string::npos ? summary_report : summary_report.substr(0, time + 2);
}

bool Succeeds(const std::string& command) {
    // The status is 0 only when the shell ran the command and it exited with 0.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace korvex::testing
