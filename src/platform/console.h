// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace korvex {

// The arguments of a command-line program as UTF-8, whatever the system
// passed: on Windows main()'s argv is in the ANSI code page, which cannot
// hold most names, so they are taken from the wide command line instead.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, char** argv);
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    // argv-style: count() texts and a null pointer after them.
    const char* const* values() const { return pointers_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

// Makes standard output and standard error carry our bytes unchanged: on
// Windows they would turn LF into CR LF, so JSON, listings and messages are
// the same bytes on every system, and a console shows UTF-8 as such.
void UseStandardStreamsAsBytes();

// Whether standard error is a console or terminal, where a progress bar can
// be redrawn in place.
bool StandardErrorIsTerminal();

}  // namespace korvex
