// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// A number typed where nothing but a number may stand: korvex-cli's number
// arguments and the page's boxes read alike through this one reader (the
// desktop's boxes keep their lenient ReadTypedNumber).
//
// The whole text is one finite decimal number, such as "2.25", "-0.5", "+3",
// ".5", "5." or "2.5E-05", with blanks and tabs around it allowed. Nothing for
// anything else: a comma, letters, an empty text, "nan", "inf", a
// hexadecimal form, a second point, an exponent without digits, a value
// beyond a double ("1e309"), or a value that is not 0 but too small for one
// ("2e-324"; "4.9e-324" reads as the smallest double).
std::optional<double> ReadStrictNumber(std::string_view text);

// What a shell says of a text that ReadStrictNumber refuses, naming what it
// was typed for: --r0 expects a number, got "2,25" (korvex-cli puts
// "korvex-cli: " before it).
std::string NotANumberText(std::string_view typed_for, std::string_view text);

// What a sample number's text is typed for, in NotANumberText: a list that
// ReadSampleList refuses is reported as
// a sample number expects a number, got "x"
inline constexpr std::string_view kSampleNumberName = "a sample number";

}  // namespace korvex
