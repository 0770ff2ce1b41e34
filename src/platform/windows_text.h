// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows only: the engine's texts are UTF-8, the system's are UTF-16.

#include <string>
#include <string_view>

namespace korvex::windows {

// UTF-16 for the system's wide calls. Bytes that are not UTF-8 become
// U+FFFD, so a name never silently turns into another file's.
std::wstring WideText(std::string_view utf8);

// UTF-8 of the system's wide texts (names, messages).
std::string Utf8Text(std::wstring_view wide);

// The system's own message for an error code (GetLastError()), in UTF-8 and
// without the full stop and line end that the system puts after it, since
// our messages go on after it.
std::string SystemMessage(unsigned long error_code);

}  // namespace korvex::windows
