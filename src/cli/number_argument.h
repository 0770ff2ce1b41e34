// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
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

// The whole text as one finite decimal number, such as "2.25", "-0.5" or
// "2.5E-05", with blanks around it allowed. Nothing for anything else: a
// comma, letters, an empty text, "nan", "inf", a hexadecimal form, a second
// point, or a value beyond a double.
std::optional<double> ReadStrictNumber(std::string_view text);

// The same, or a UsageError that names the argument and the text:
// korvex-cli: --r0 expects a number, got "2,25"
double NumberArgument(std::string_view argument, std::string_view text);

}  // namespace korvex::cli
