// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows_text.h"

#include <windows.h>

#include <climits>

namespace korvex::windows {

std::wstring WideText(std::string_view utf8) {
    // Empty input gives an empty result, and so does input longer than INT_MAX bytes, whose length
    // the system's int count cannot carry.
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int length = static_cast<int>(utf8.size());
    // The first call passes no buffer and only counts the UTF-16 units needed. The second call
    // fills a string of exactly that size. A first call that fails returns 0, so the result is an
    // empty string.
    const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wide_length);
    return wide;
}

std::string Utf8Text(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int length = static_cast<int>(wide.size());
    // Counts first and then fills, as WideText does, in the other direction.
    const int utf8_length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8_length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), utf8_length, nullptr,
                          nullptr);
    return utf8;
}

std::string SystemMessage(unsigned long error_code) {
    wchar_t* buffer = nullptr;
    // Language 0: the user's language, falling back to US English.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error_code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // With no message from the system, the code itself is shown, e.g. "system error 5" for code 5.
    if (length == 0 || buffer == nullptr) return "system error " + std::to_string(error_code);
    std::wstring_view message(buffer, length);
    // Strips the full stop, spaces and line end that the system appends, so "Access is
    // denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.remove_suffix(1);
    }
    // The view points into the system's buffer, so it is converted before LocalFree releases that
    // buffer.
    std::string text = Utf8Text(message);
    ::LocalFree(buffer);
    return text;
}

}  // namespace korvex::windows
