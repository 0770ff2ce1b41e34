// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_argument.h"

#include "korvex/texts.h"

namespace korvex::cli {

double NumberArgument(std::string_view argument, std::string_view text) {
    if (const auto value = ReadStrictNumber(text)) return *value;
    // The prefix is added here, so callers pass only the option name, such as "--near", and the
    // text as typed.
    throw UsageError("korvex-cli: " + NotANumberText(argument, text));
}

}  // namespace korvex::cli
