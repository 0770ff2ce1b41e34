// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_end.h"

#include <QCoreApplication>

namespace korvex::app {

ProgramEnd::ProgramEnd() : action_([](int exit_code) { QCoreApplication::exit(exit_code); }) {}

void ProgramEnd::End(int exit_code) {
    // A second End does nothing: the first exit code stays, and the action runs only once.
    if (ended()) return;
    exit_code_ = exit_code;
    action_(exit_code);
}

}  // namespace korvex::app
