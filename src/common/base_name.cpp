#include "common/base_name.h"

namespace korvex {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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

std::size_t CutFor(std::size_t length, int long_cut) {
    if (length >= 36) return static_cast<std::size_t>(long_cut);
    if (length >= 29 && length <= 34) return 28;
    if (length >= 21 && length <= 27) return 20;
    if (length >= 11 && length <= 19) return 10;
    return 0;  // no rule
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
