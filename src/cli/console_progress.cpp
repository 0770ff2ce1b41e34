// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_progress.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace korvex::cli {
namespace {

// Tests the real standard error descriptor, so when standard error goes to a file or pipe no bar
// is drawn at all.
bool ErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

// Reading and the sample scan both leave the switch and share the "Reading" label, which is also
// returned for any value outside the listed stages.
const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::kSelecting:
            return "Selecting";
        case Stage::kComposing:
            return "Composing";
        case Stage::kCounting:
            return "Counting";
        case Stage::kReading:
        case Stage::kSampleScan:
            break;
    }
    return "Reading";
}

}  // namespace

bool ConsoleProgress::Advance(Stage stage, std::uint64_t done, std::uint64_t total) {
    // A zero total would divide by zero below; this and the terminal test are the only early
    // exits, and every path returns true.
    if (total == 0 || !ErrorIsTerminal()) return true;
    constexpr int kWidth = 40;
    // Example: done 15 of total 60 gives 15 * 40 / 60 = 10 '#' padded with 30 '.', and 15 * 100 /
    // 60 = 25%.
    const auto filled = static_cast<int>(done * kWidth / total);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r%-10s [%s] %3d%%", StageName(stage), bar.c_str(),
                 static_cast<int>(done * 100 / total));
    shown_ = true;
    // The leading '\r' redraws the same line each call; once done reaches total the line is ended
    // here, so shown_ is false again.
    if (done >= total) EndLine();
    return true;
}

void ConsoleProgress::EndLine() {
    if (!shown_) return;
    std::fputc('\n', stderr);
    shown_ = false;
}

}  // namespace korvex::cli
