// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/strict_number.h"
#include "specsample/sample_number.h"

namespace korvex {

// The sample numbers a user names at once: korvex-cli sample's NUMBERS, the
// page's box. Every shell reads them through ReadSampleList and runs them
// through FindListedSamples, so that the same list gives the same report,
// the same messages and the same verdict everywhere:
//
// - each text must be one number (ReadStrictNumber); the first that is not
//   refuses the whole list before the file is read (not_a_number);
// - each number then reads as the desktop's box reads it (ReadSampleNumber:
//   "2.5" names sample 2, halves to even);
// - a first number 0 ends at once: no file read, no report, a success;
// - the file is read forward once, so a number not above the one before it
//   (out of order, "7 3") is never found: the samples before it are
//   reported, then it is missing, as a number beyond the file is;
// - a 0 after the first ends the report with its closing rule, and the
//   numbers after it are not looked for.
struct SampleList {
    std::vector<SampleNumber> numbers;  // in the order typed
    // The first text that is not a number, as typed: the list is refused
    // (NotANumberText(kSampleNumberName, text) says so).
    std::optional<std::string> not_a_number;
    // The place in `numbers` of the first number not above the one before
    // it (before any 0 that ends the list): where the run will stop.
    std::optional<std::size_t> first_out_of_order;

    bool empty() const { return numbers.empty(); }
    // Nothing to do: a first number 0.
    bool ends_at_once() const { return !numbers.empty() && numbers.front().IsZero(); }
};

// The list from its texts, one number each (korvex-cli's arguments).
SampleList ReadSampleList(const std::vector<std::string>& texts);

// The list from one text, its numbers separated by blanks, tabs, line ends,
// commas or semicolons (the page's box).
SampleList ReadSampleList(std::string_view text);

// For a list with first_out_of_order: "Sample numbers must increase: 10
// follows 10, so the file is read past it." For a shell that says why
// before or beside the run's own message.
std::string OutOfOrderText(const SampleList& list);

}  // namespace korvex
