// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report_line.h"

#include <cmath>

#include "common/number_text.h"

namespace korvex {
namespace {

// 2.5 becomes " 2.5 " and -2.5 becomes "-2.5 ": the blank stands where a minus sign would.
std::string PrintedNumber(double value) {
    // -0 is written "0" and so counts as not negative.
    const bool negative = value < 0;
    return (negative ? "" : " ") + StandardNumberText(value) + " ";
}

}  // namespace

// Items go to Text or Number in order, so {"R0 =", 2.5} builds "R0 = 2.5 ".
PrintedLine::PrintedLine(std::initializer_list<Item> items) {
    for (const Item& item : items) {
        if (const auto* text = std::get_if<std::string_view>(&item)) {
            Text(*text);
        } else {
            Number(std::get<double>(item));
        }
    }
}

PrintedLine& PrintedLine::Text(std::string_view text) {
    text_ += text;
    return *this;
}

PrintedLine& PrintedLine::Number(double value) {
    text_ += PrintedNumber(value);
    return *this;
}

// A comma goes before every item but the first: Text("a") then Number(2) builds "a",2.
void WrittenLine::Separate() {
    if (!empty_) text_ += ',';
    empty_ = false;
}

WrittenLine& WrittenLine::Text(std::string_view text) {
    Separate();
    text_ += '"';
    text_ += text;
    text_ += '"';
    return *this;
}

WrittenLine& WrittenLine::Number(double value) {
    Separate();
    text_ += StandardNumberText(value);
    return *this;
}

}  // namespace korvex
