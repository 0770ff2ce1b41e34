// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/sample_list.h"

#include "common/strict_number.h"

namespace korvex {
namespace {

// Records the first place whose number is not above the number before it. A 0 ends the search
// first, because the run stops at that 0 and order after it never matters. Place 0 is never
// flagged. For "3 7 7 9" the result is place 2.
void FindOrder(SampleList& list) {
    for (std::size_t k = 1; k < list.numbers.size(); ++k) {
        if (list.numbers[k].IsZero()) return;
        // Saturated numbers beyond the 32-bit range compare by their value too.
        if (list.numbers[k].value <= list.numbers[k - 1].value) {
            list.first_out_of_order = k;
            return;
        }
    }
}

}  // namespace

SampleList ReadSampleList(const std::vector<std::string>& texts) {
    SampleList list;
    for (const std::string& text : texts) {
        // The first text that fails the strict check refuses the whole list, and numbers is
        // cleared, so a refused list is also empty.
        if (!ReadStrictNumber(text)) {
            list.not_a_number = text;
            list.numbers.clear();
            return list;
        }
        list.numbers.push_back(ReadSampleNumber(text));
    }
    FindOrder(list);
    return list;
}

SampleList ReadSampleList(std::string_view text) {
    constexpr std::string_view kSeparators = " \t\r\n,;";
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of separators count as one, so "3,, 7" gives two words, and a text made only of
        // separators gives an empty list.
        const std::size_t begin = text.find_first_not_of(kSeparators, at);
        if (begin == std::string_view::npos) break;
        // find_first_of returns npos for the last word, and min clamps that to the text's end.
        const std::size_t end = std::min(text.find_first_of(kSeparators, begin), text.size());
        words.emplace_back(text.substr(begin, end - begin));
        at = end;
    }
    return ReadSampleList(words);
}

std::string OutOfOrderText(const SampleList& list) {
    // A list in order gives an empty text.
    if (!list.first_out_of_order) return "";
    const std::size_t k = *list.first_out_of_order;
    return "Sample numbers must increase: " + list.numbers[k].text + " follows " +
           list.numbers[k - 1].text + ", so the file is read past it.";
}

}  // namespace korvex
