// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/every_value_output.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <thread>

#include "common/base_name.h"
#include "common/joined_thread.h"
#include "common/number_text.h"
#include "common/report_file.h"
#include "common/seventeen_digits.h"

namespace korvex {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// How a row's doubles are written.
enum class NumberForm {
    // The shortest text that reads back to the same double, for parsers
    // that round correctly (JSON's).
    kShortest,
    // 17 significant digits. R's read.csv misreads a few shortest texts by
    // a unit in the last place (it scales the digits in long double and
    // rounds twice); the 17-digit text lies far enough from every halfway
    // point between doubles that it reads back exactly.
    kSeventeenDigits,
};

// A row's text is made in a buffer of its own, then appended whole: two
// million rows take 14 million numbers.
class RowText {
  public:
    void Number(double value, NumberForm form) {
        if (form == NumberForm::kSeventeenDigits) {
            end_ = WriteSeventeenDigits(end_, value);
            return;
        }
#if defined(__cpp_lib_to_chars)
        end_ = std::to_chars(end_, Room(), value).ptr;
#else
        const std::string text = RoundTripNumberText(value);
        end_ = std::copy(text.begin(), text.end(), end_);
#endif
    }
    void Integer(std::int64_t value) {
        end_ = std::to_chars(end_, Room(), value).ptr;
    }
    void Text(std::string_view text) {
        end_ = std::copy(text.begin(), text.end(), end_);
    }
    void AppendTo(std::string& text) const {
        text.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
    }

  private:
    // Room for a number: none of them takes more than 24 characters.
    char* Room() {
        return end_ + 32;
    }

    // Seven numbers and what stands between them.
    char buffer_[7 * 32 + 64];
    char* end_ = buffer_;
};

// One row's numbers, in the order of kEveryValueColumns, joined by `comma`.
void AppendRow(std::string& text, const EveryValueTable& table, const ValueRow& row,
               std::string_view comma, NumberForm form) {
    const SummaryFigures figures = table.FiguresOf(row);
    RowText line;
    line.Number(row.value, form);
    line.Text(comma);
    line.Integer(row.observed_count);
    line.Text(comma);
    line.Integer(row.different_life_tables);
    for (const double number : {row.specific_sum, figures.probability_among_all,
                                figures.probability_within_bootstrap, figures.expected_count}) {
        line.Text(comma);
        line.Number(number, form);
    }
    line.AppendTo(text);
}

// Rows formatted at a time: a block's text (a few megabytes) is written
// before the next is made, so the text of two million rows never stands
// whole in memory.
constexpr std::size_t kBlockRows = std::size_t{1} << 15;

// Hands the text of rows [0, rows) to `write` in order, block by block.
// Writing the numbers is most of the work, so where a second thread can be
// had it makes every other block beside this one.
template <typename AppendRows, typename Write>
void WriteRowBlocks(std::size_t rows, const AppendRows& append_rows, const Write& write) {
    const bool threads = std::thread::hardware_concurrency() > 1;
    std::string texts[2];
    for (std::size_t first = 0; first < rows; first += 2 * kBlockRows) {
        const std::size_t middle = std::min(rows, first + kBlockRows);
        const std::size_t last = std::min(rows, middle + kBlockRows);
        texts[0].clear();
        texts[1].clear();
        {
            JoinedThread helper;
            if (threads && middle < last) {
                try {
                    helper = JoinedThread([&] { append_rows(middle, last, texts[1]); });
                } catch (const std::system_error&) {
                    // No thread: made below.
                }
            }
            append_rows(first, middle, texts[0]);
            if (!helper.joinable()) append_rows(middle, last, texts[1]);
        }
        write(texts[0]);
        write(texts[1]);
    }
}

}  // namespace

std::string EveryValueCsvPath(const std::string& data_file_path, Rate rate) {
    // The rate as the reports' names give it: "R0", "Lambda".
    const std::string_view tag = DescriptionOf(rate).report_tag.substr(1);
    return OutputBaseNameFor(data_file_path, kA5NameCut) + "_every " + std::string(tag) + "_A5.csv";
}

std::string WriteEveryValueCsv(const EveryValueTable& table, const std::string& path) {
    ReportFile csv(path);
    std::string header;
    for (const char* column : kEveryValueColumns) {
        if (!header.empty()) header += ",";
        header += column;
    }
    csv.Write(header + std::string(kRowEnd));
    WriteEveryValueRows(table,
                        {.prefix = "",
                         .first_prefix = "",
                         .comma = ",",
                         .suffix = kRowEnd,
                         .seventeen_digits = true},
                        [&](const std::string& text) { csv.Write(text); });
    csv.Close();
    return csv.path();
}

void WriteEveryValueRows(const EveryValueTable& table, const RowLayout& layout,
                         const std::function<void(const std::string&)>& write) {
    const NumberForm form =
        layout.seventeen_digits ? NumberForm::kSeventeenDigits : NumberForm::kShortest;
    WriteRowBlocks(
        table.rows.size(),
        [&](std::size_t first, std::size_t last, std::string& text) {
            for (std::size_t i = first; i < last; ++i) {
                text += i == 0 ? layout.first_prefix : layout.prefix;
                AppendRow(text, table, table.rows[i], layout.comma, form);
                text += layout.suffix;
            }
        },
        write);
}

std::string EveryValueSummary(const EveryValueTable& table) {
    const std::string name(DescriptionOf(table.rate).name);
    const std::string plural(DescriptionOf(table.rate).plural);
    std::string text = "Every " + std::string(name) + ": " + std::to_string(table.rows.size()) +
                       " different " + plural + " among " +
                       std::to_string(table.bootstrap_samples) + " life tables.\n";
    text += "  sum of observed counts S: " + std::to_string(table.observed_sum) +
            " against B = " + std::to_string(table.bootstrap_samples) + "\n";
    text += "  sum of expected counts H: " + RoundTripNumberText(table.expected_sum) +
            " against B = " + std::to_string(table.bootstrap_samples) + "\n";
    text += "  sum of specific sums D: " + RoundTripNumberText(table.specific_sum) +
            " against C = " + RoundTripNumberText(table.bootstrap_sum) + "\n";
    text += "  compositions with more than one " + std::string(name) + ": " +
            std::to_string(table.compositions_with_several_values) + "\n";
    return text;
}

}  // namespace korvex
