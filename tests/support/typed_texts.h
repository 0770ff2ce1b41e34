// SPDX-License-Identifier: GPL-3.0-or-later
// The table of typed texts in tests/data/typed_texts.json: numbers and lists
// of sample numbers as a user types them, with the verdict every shell must
// give. The engine's tests, korvex-cli's and the page's read the same table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvex::testing {

struct TypedNumberCase {
    std::string text;
    std::optional<double> value;  // none: not a number
};

struct SampleListCase {
    std::vector<std::string> numbers;      // one text each, as korvex-cli takes them
    bool ends_at_once = false;             // a first 0: nothing read, nothing written
    std::optional<std::string> refused;    // the first text that is not a number
    std::vector<int> found;                // the samples reported, in order
    std::optional<std::string> not_found;  // the number reported missing

    std::string Name() const;  // the numbers joined by blanks
};

struct TypedTexts {
    std::vector<TypedNumberCase> numbers;
    std::string sample_lists_file;  // the record file the lists are read from
    std::vector<SampleListCase> sample_lists;
};

const TypedTexts& TypedTextsTable();

}  // namespace korvex::testing
