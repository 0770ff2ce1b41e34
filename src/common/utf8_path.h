// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex {

// Paths are UTF-8 text throughout the program. A std::filesystem::path made
// from a plain std::string reads it in the ANSI code page on Windows, which
// mangles every letter beyond ASCII; made from char8_t text it is UTF-8 on
// every system (on POSIX the bytes pass through unchanged).
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// With "/" between folders on Windows too, as the desktop program's dialogs
// give paths, so that the report names are cut from them alike.
inline std::string GenericUtf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace korvex
