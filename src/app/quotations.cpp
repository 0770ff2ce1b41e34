// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quotations.h"

namespace korvex::app {
namespace {

// Short sayings on learning, science and perseverance, all long in the public
// domain. Proverbs carry no name.
constexpr std::array<std::string_view, kQuotationCount> kQuotations{
    "Knowledge itself is power. \xE2\x80\x94 Francis Bacon",
    "If I have seen further it is by standing on the shoulders of giants. \xE2\x80\x94 Isaac "
    "Newton",
    "Learning without thought is labour lost; thought without learning is perilous. "
    "\xE2\x80\x94 Confucius",
    "A journey of a thousand miles begins with a single step. \xE2\x80\x94 Lao Tzu",
    "Make haste slowly. \xE2\x80\x94 Augustus",
    "Little strokes fell great oaks. \xE2\x80\x94 Benjamin Franklin",
    "Dripping water hollows out a stone. \xE2\x80\x94 Ovid",
    "Fortune favours the bold. \xE2\x80\x94 Terence",
    "All men by nature desire to know. \xE2\x80\x94 Aristotle",
    "Philosophy begins in wonder. \xE2\x80\x94 Plato",
    "The beginning is the most important part of the work. \xE2\x80\x94 Plato",
    "In the fields of observation chance favours only the prepared mind. "
    "\xE2\x80\x94 Louis Pasteur",
    "Nullius in verba: take nobody's word for it. \xE2\x80\x94 motto of the Royal Society",
    "The unexamined life is not worth living. \xE2\x80\x94 Socrates",
    "Life is short, the art long. \xE2\x80\x94 Hippocrates",
    "There is no royal road to geometry. \xE2\x80\x94 Euclid",
    "Give me a place to stand, and I will move the earth. \xE2\x80\x94 Archimedes",
    "Nature does nothing in vain. \xE2\x80\x94 Aristotle",
    "Nature, to be commanded, must be obeyed. \xE2\x80\x94 Francis Bacon",
    "A little learning is a dangerous thing. \xE2\x80\x94 Alexander Pope",
    "Whatever is worth doing at all is worth doing well. \xE2\x80\x94 Lord Chesterfield",
    "Diligence is the mother of good luck. \xE2\x80\x94 Benjamin Franklin",
    "Lost time is never found again. \xE2\x80\x94 Benjamin Franklin",
    "I think, therefore I am. \xE2\x80\x94 Ren\xC3\xA9 Descartes",
    "The roots of education are bitter, but the fruit is sweet. \xE2\x80\x94 Aristotle",
    "Rome was not built in a day.",
    "Practice makes perfect.",
    "Where there is a will, there is a way.",
};

constexpr std::string_view kOptionFirstLine =
    " A. Life table analysis (individual-reared data): A1, A2, A3.";

// These 17 lines follow kOptionFirstLine, so the option list has 18 lines in all.
constexpr std::array<std::string_view, 17> kOptionLines{
    "  A4: Sort bootstrap life tables and multinomial theorem.",
    "  B: Life table analysis (group-reared data).",
    "  C: PT (1 by 1): Paired bootstrap test (Selecting data file 1 by 1.).",
    "  D: Match preadult and adult life table data.",
    "  E: Life table with offspring sex ratio dependent on female age.",
    "  F: Group a few consecutive stages to a single stage.",
    "  G: General bootstrap: Estimate SE of any data using bootstrap technique.",
    "  H: Harvest system (for data with rearing cost only).",
    "  I: Calculate contribution of different reproductive types.",
    "  J: Calculate ratio of two bootstrap results (e.g., hatch rate).",
    "  K: Change the time unit of life table data to x time units.",
    "  L: Read, sort and count bootstrap results.",
    "  M: Count bootstrap life tables (It takes extreme long time).",  // kept as users know it
    "  N: Sort bootstrap results and normality test.",
    "  O: Add overwinter time to adults of matched life table.",
    "  P: Write specific bootstrap life table.",
    "  Q: Cartesian paired test.",
};

}  // namespace

// The array has static storage, so the returned reference stays valid for the whole run.
const std::array<std::string_view, kQuotationCount>& QuotationsOfTheDay() {
    return kQuotations;
}

// Each of the 17 lines is preceded by a line feed, and one more closes the last line, so every
// line of the 18 ends in a line feed and the text holds 18 of them.
std::string OptionListText() {
    std::string text{kOptionFirstLine};
    for (const auto line : kOptionLines) {
        text += '\n';
        text += line;
    }
    text += '\n';
    return text;
}

// The 28 quotations fill entries 0..27 and the option list fills entry 53. Entries 28..52 and
// 54..60 remain default-constructed empty strings.
QuotationTable BuildQuotationTable() {
    QuotationTable table;
    for (std::size_t i = 0; i < kQuotations.size(); ++i) table[i] = std::string(kQuotations[i]);
    table[kOptionListEntry] = OptionListText();
    return table;
}

// Any index outside 0..60 returns an empty string instead of reading past the table. Day 5 gives
// entry 5, the sixth quotation; day 29 gives entry 29, which is empty. An argument of 53 would
// return the option list.
std::string QuotationOfTheDay(const QuotationTable& table, int day_of_month) {
    if (day_of_month < 0 || day_of_month >= kQuotationTableSize) return {};
    return table[static_cast<std::size_t>(day_of_month)];
}

}  // namespace korvex::app
