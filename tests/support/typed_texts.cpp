// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/typed_texts.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/test_files.h"

namespace korvex::testing {
namespace {

// Each "numbers" row is a pair of the typed text and its value, where null means the text is not a
// number; for example a row of "2,25" and null leaves the value empty.
TypedTexts ReadTable() {
    const nlohmann::json table = nlohmann::json::parse(ReadFile(DataFile("typed_texts.json")));
    TypedTexts texts;
    for (const auto& row : table.at("numbers")) {
        TypedNumberCase number{.text = row.at(0).get<std::string>(), .value = std::nullopt};
        if (!row.at(1).is_null()) number.value = row.at(1).get<double>();
        texts.numbers.push_back(number);
    }
    // The file's path is relative to the source tree, beside tests/.
    texts.sample_lists_file = (std::filesystem::path(KORVEX_TEST_DATA) / ".." / ".." /
                               table.at("sample_lists_file").get<std::string>())
                                  .lexically_normal()
                                  .string();
    // Only "numbers" is required in a list row. A missing ends_at_once reads as false, a missing
    // refused or found stays empty, and a not_found of null counts the same as a missing one.
    for (const auto& row : table.at("sample_lists")) {
        SampleListCase list;
        list.numbers = row.at("numbers").get<std::vector<std::string>>();
        list.ends_at_once = row.value("ends_at_once", false);
        if (row.contains("refused")) list.refused = row.at("refused").get<std::string>();
        if (row.contains("found")) list.found = row.at("found").get<std::vector<int>>();
        if (row.contains("not_found") && !row.at("not_found").is_null()) {
            list.not_found = row.at("not_found").get<std::string>();
        }
        texts.sample_lists.push_back(list);
    }
    return texts;
}

}  // namespace

std::string SampleListCase::Name() const {
    std::string name;
    // Joins the texts with single blanks and no leading blank, so {"3", "7"} becomes "3 7".
    for (const std::string& number : numbers) name += (name.empty() ? "" : " ") + number;
    return name;
}

const TypedTexts& TypedTextsTable() {
    // As a function-local static, the table is read and parsed on the first call only, and later
    // calls return the same object; if reading throws, the exception reaches the caller and the
    // next call tries again.
    static const TypedTexts texts = ReadTable();
    return texts;
}

}  // namespace korvex::testing
