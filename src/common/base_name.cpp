// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/base_name.h"

namespace korvex {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `code_points` code points of text.
std::size_t PrefixBytes(std::string_view text, std::size_t code_points) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (seen == code_points) break;
            ++seen;
        }
    }
    return i;
}

// How many code points the name rule cuts from a path of `length` code
// points: long paths lose the producing tool's own ending, shorter ones fixed
// amounts. Lengths between the rows (10 or fewer, 20, 28, 35) have no rule.
std::size_t CutFor(std::size_t length, int long_cut) {
    struct Row {
        std::size_t shortest;
        std::size_t longest;
        std::size_t cut;
    };
    constexpr std::size_t kLongPath = 36;
    constexpr Row kRows[] = {{29, 34, 28}, {21, 27, 20}, {11, 19, 10}};
    if (length >= kLongPath) return static_cast<std::size_t>(long_cut);
    for (const Row& row : kRows) {
        if (length >= row.shortest && length <= row.longest) return row.cut;
    }
    return 0;
}

}  // namespace

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

std::string PathWithoutExtension(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= name_start) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string OutputBaseNameFor(std::string_view data_file_name, int long_cut) {
    const std::size_t length = CodePointCount(data_file_name);
    const std::size_t cut = CutFor(length, long_cut);
    const auto slash = data_file_name.rfind('/');
    const std::size_t folder_length =
        slash == std::string_view::npos ? 0 : CodePointCount(data_file_name.substr(0, slash + 1));
    if (cut == 0 || length - cut <= folder_length) return PathWithoutExtension(data_file_name);
    return std::string(data_file_name.substr(0, PrefixBytes(data_file_name, length - cut)));
}

}  // namespace korvex
