// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of the console: arguments are bytes already.

#include <unistd.h>

#include "platform/console.h"

namespace korvex {

Utf8Arguments::Utf8Arguments(int argc, char** argv) : texts_(argv, argv + argc) {
    for (const std::string& text : texts_) pointers_.push_back(text.c_str());
    pointers_.push_back(nullptr);
}

void UseStandardStreamsAsBytes() {}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

}  // namespace korvex
