// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "korvex/specific_sample.h"
#include "support/test_files.h"
#include "support/typed_texts.h"

namespace korvex {
namespace {

// The table that korvex-cli's and the page's tests read too, run through the
// engine: what is refused, what ends at once, what is found and what missing.
TEST(SampleList, RunsTheTableOfTypedLists) {
    // One table of typed lists shared with the other front ends. Each case gives its words and the
    // expected refusal, early end, found samples and missing text.
    const testing::TypedTexts& table = testing::TypedTextsTable();
    for (const testing::SampleListCase& test : table.sample_lists) {
        // Each case works on its own copy of the table's file in a fresh folder, so reports from
        // earlier cases cannot interfere.
        testing::TempDir dir;
        const std::string file = (dir.path() / "cohort.txt").string();
        std::filesystem::copy_file(table.sample_lists_file, file);
        const SampleList list = ReadSampleList(test.numbers);
        ASSERT_EQ(list.not_a_number, test.refused) << test.Name();
        // A refused list never reaches the engine, so only not_a_number is checked for it.
        if (test.refused) continue;
        ASSERT_EQ(list.ends_at_once(), test.ends_at_once) << test.Name();

        std::vector<int> told;
        NoProgress progress;
        // The callback collects sample numbers in the order the engine reports them. That order
        // must match test.found.
        const std::optional<SpecificSampleResult> result = FindListedSamples(
            {.path = file, .read = {}, .list = list, .last_specific_r0 = 0},
            [&](const SampleResult& found) { told.push_back(found.sample); }, progress);
        // A list that ends at once yields no result and must leave only the copied file in the
        // folder.
        ASSERT_EQ(result.has_value(), !test.ends_at_once) << test.Name();
        if (!result) {
            // Nothing written beside the file.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator()),
                      1)
                << test.Name();
            continue;
        }
        EXPECT_EQ(told, test.found) << test.Name();
        ASSERT_EQ(result->found.size(), test.found.size()) << test.Name();
        const std::optional<std::string> missing =
            result->missing ? std::optional(result->missing->text) : std::nullopt;
        EXPECT_EQ(missing, test.not_found) << test.Name();
    }
}

// The page's box holds one text: blanks, tabs, line ends, commas and
// semicolons separate its numbers alike.
TEST(SampleList, OneTextReadsAsItsWords) {
    // The reference list is parsed from separate words. Each one-text form below must give the
    // same values.
    const SampleList words = ReadSampleList(std::vector<std::string>{"3", "7.5", "12"});
    for (const char* text : {"3 7.5 12", " 3,7.5;12 ", "3\n7.5\t12", "3, 7.5,\r\n12"}) {
        const SampleList list = ReadSampleList(std::string_view(text));
        ASSERT_EQ(list.numbers.size(), 3u) << text;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(list.numbers[k].value, words.numbers[k].value) << text;
        }
    }
    // Separators alone give an empty list.
    EXPECT_TRUE(ReadSampleList(std::string_view(" ,; ")).empty());
    // A word that is not a number refuses the list and is kept as typed.
    EXPECT_EQ(ReadSampleList(std::string_view("3 2x")).not_a_number, "2x");
}

// Numbers are rounded before the order is checked. So 7.4 and 7.6 become 7 and 8, which increase,
// while 7.4 and 6.6 both become 7, which does not.
TEST(SampleList, SaysWhereTheNumbersStopIncreasing) {
    // numbers, the place out of order (none: -1), the text that says so
    const std::tuple<std::vector<std::string>, int, std::string> kCases[] = {
        {{"3", "7", "9"}, -1, ""},
        {{"10", "10"},
         1,
         "Sample numbers must increase: 10 follows 10, so the file is read past it."},
        {{"3", "7", "5", "9"},
         2,
         "Sample numbers must increase: 5 follows 7, so the file is read past it."},
        {{"3", "7.4", "7.6"}, -1, ""},  // 7 and 8
        {{"3", "7.4", "6.6"},
         2,
         "Sample numbers must increase: 7 follows 7, so the file is read past it."},
        {{"5", "0", "2"}, -1, ""},  // the list ends at its 0
    };
    for (const auto& [numbers, place, text] : kCases) {
        const SampleList list = ReadSampleList(numbers);
        EXPECT_EQ(list.first_out_of_order.has_value(), place >= 0) << text;
        if (place >= 0) {
            EXPECT_EQ(*list.first_out_of_order, static_cast<std::size_t>(place));
        }
        EXPECT_EQ(OutOfOrderText(list), text);
    }
}

// Both an empty list and a refused list throw std::invalid_argument, so the path here does not
// need to exist.
TEST(SampleList, ARefusedOrEmptyListIsNeverRun) {
    NoProgress progress;
    for (const SampleList& list :
         {ReadSampleList(std::vector<std::string>{}), ReadSampleList(std::string_view("3 x"))}) {
        EXPECT_THROW(FindListedSamples(
                         {.path = "none.txt", .read = {}, .list = list}, [](const SampleResult&) {},
                         progress),
                     std::invalid_argument);
    }
}

}  // namespace
}  // namespace korvex
