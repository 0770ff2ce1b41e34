// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace korvex {

// A printed line: items follow one another with nothing between them; a
// number carries one blank in front when it is not negative and one behind.
class PrintedLine {
  public:
    // A text or a number, for a line written as one list of items.
    using Item = std::variant<std::string_view, double>;

    PrintedLine() = default;
    PrintedLine(std::initializer_list<Item> items);

    PrintedLine& Text(std::string_view text);
    PrintedLine& Number(double value);
    // The finished line, ended by CR LF.
    std::string str() const { return text_ + "\r\n"; }

  private:
    std::string text_;
};

// A written line: items separated by ","; a text item in double quotes, a
// number item in its standard number text without blanks.
class WrittenLine {
  public:
    WrittenLine& Text(std::string_view text);
    WrittenLine& Number(double value);
    std::string str() const { return text_ + "\r\n"; }

  private:
    void Separate();
    std::string text_;
    bool empty_ = true;
};

}  // namespace korvex
