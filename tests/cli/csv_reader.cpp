// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <charconv>

namespace korvex::testing {
namespace {

// A single forward pass over the text with the cursor at_: Rows calls Field, then takes either a
// comma or an end of record, and refuses the whole text at the first fault.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<CsvRow>> Rows() {
        std::vector<CsvRow> rows;
        // Empty text gives no rows. A final CR LF ends the loop without adding an empty row, and a
        // last record without a line break is still read.
        while (at_ < text_.size()) {
            CsvRow row;
            for (;;) {
                std::optional<std::string> field = Field();
                if (!field) return std::nullopt;
                row.push_back(std::move(*field));
                // After a comma another field is always read, so "a,," gives three fields, the
                // last two empty.
                if (at_ < text_.size() && text_[at_] == ',') {
                    ++at_;
                    continue;
                }
                // Anything else after a field, such as text after a closing quote or a lone CR,
                // refuses the text.
                if (!EndOfRecord()) return std::nullopt;
                break;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

  private:
    std::optional<std::string> Field() {
        std::string field;
        if (at_ < text_.size() && text_[at_] == '"') {
            for (++at_;; ++at_) {
                if (at_ >= text_.size()) return std::nullopt;  // never closed
                if (text_[at_] != '"') {
                    field += text_[at_];
                } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    field += '"';
                    ++at_;
                } else {
                    // This is the closing quote. Rows checks what follows it.
                    ++at_;
                    return field;
                }
            }
        }
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' &&
               text_[at_] != '\n') {
            // A quote inside an unquoted field breaks the rules, so the text is refused.
            if (text_[at_] == '"') return std::nullopt;
            field += text_[at_++];
        }
        return field;
    }

    bool EndOfRecord() {
        if (at_ == text_.size()) return true;
        if (text_.substr(at_, 2) == "\r\n") {
            at_ += 2;
            return true;
        }
        if (text_[at_] == '\n') {
            ++at_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<CsvRow>> ReadCsv(std::string_view text) {
    return CsvReader(text).Rows();
}

double ReadDouble(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be used: "1.5x" fails the test, though 1.5 is still returned.
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

}  // namespace korvex::testing
