// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/rate_wording.h"

namespace korvex {

// Joins the words in the given order with no separator; an empty list gives "".
std::string Words(std::initializer_list<std::string_view> words) {
    std::string text;
    for (const std::string_view word : words) text += word;
    return text;
}

}  // namespace korvex
