// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the console.

#include <windows.h>
// shellapi.h builds on windows.h, so it must come after it.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/windows_text.h"

namespace korvex {
namespace {

// The console's own code page, given back when the program ends: the
// console outlives us, and other programs in it expect theirs.
UINT& ConsoleCodePageBefore() {
    static UINT page = 0;
    return page;
}

void GiveBackConsoleCodePage() {
    ::SetConsoleOutputCP(ConsoleCodePageBefore());
}

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i) texts_.push_back(windows::Utf8Text(wide[i]));
        ::LocalFree(wide);
    } else {
        // Without the wide command line, the ANSI one is all there is.
        texts_.assign(argv, argv + argc);
    }
    for (const std::string& text : texts_) pointers_.push_back(text.c_str());
    pointers_.push_back(nullptr);
}

void UseStandardStreamsAsBytes() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    const UINT page = ::GetConsoleOutputCP();  // 0 without a console
    if (page != 0 && page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        ConsoleCodePageBefore() = page;
        std::atexit(GiveBackConsoleCodePage);
    }
}

bool StandardErrorIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

}  // namespace korvex
