// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvex::cli {

// A command line that korvex-cli cannot carry out as given: what() is the
// whole message for standard error, and the exit code is 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text as the engine's ReadStrictNumber reads it, or a UsageError that
// names the argument and the text:
// korvex-cli: --r0 expects a number, got "2,25"
double NumberArgument(std::string_view argument, std::string_view text);

}  // namespace korvex::cli
