// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_screen.h"

#include <cstdio>
#include <iostream>

#include "platform/console.h"

namespace korvex::cli {
namespace {

// A box nobody answered takes the button that dismisses it: OK when it offers only OK, No for a
// yes/no box, Cancel for anything else.
Answer Dismissal(Buttons buttons) {
    switch (buttons) {
        case Buttons::kOk:
            return Answer::kOk;
        case Buttons::kYesNo:
            return Answer::kNo;
        default:
            return Answer::kCancel;
    }
}

}  // namespace

Answer ConsoleScreen::MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                                 Icon icon) {
    // An unfinished progress line is ended first, so the box's text starts on a line of its own.
    if (progress_shown_) {
        std::cerr << '\n';
        progress_shown_ = false;
    }
    const auto printed = printed_.find(title);
    // A critical box, or one whose title was passed to ComplainBox, goes to standard error and
    // counts as a complaint, even if the title was also given to PrintBox; a PrintBox title goes
    // to standard output; any other box prints nothing.
    if (icon == Icon::kCritical || (printed != printed_.end() && !printed->second)) {
        std::cerr << text << (text.ends_with('\n') ? "" : "\n");
        ++complaints_;
    } else if (printed != printed_.end()) {
        std::cout << text << (text.ends_with('\n') ? "" : "\n") << std::flush;
    }
    // An answer set with AnswerBox wins over the default dismissal.
    const auto answer = answers_.find(title);
    return answer != answers_.end() ? answer->second : Dismissal(buttons);
}

// Prompt, title and default text are ignored; queued texts are handed out in the order QueueInput
// received them.
std::string ConsoleScreen::InputBox(std::string_view, std::string_view, std::string_view) {
    if (inputs_.empty()) return "";  // as a cancelled box
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

void ConsoleScreen::Progress(std::string_view what, std::uint64_t done, std::uint64_t total) {
    // A zero total would divide by zero; off a terminal nothing is drawn.
    if (total == 0 || !StandardErrorIsTerminal()) return;
    constexpr int kWidth = 40;
    const auto filled = static_cast<int>(done * kWidth / total);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    // The label is padded to ten columns and its length is taken from what.size(), so the
    // string_view needs no terminating null; longer labels print in full.
    std::fprintf(stderr, "\r%-10.*s [%s] %3d%%", static_cast<int>(what.size()), what.data(),
                 bar.c_str(), static_cast<int>(done * 100 / total));
    progress_shown_ = true;
    if (done >= total) {
        std::fputc('\n', stderr);
        progress_shown_ = false;
    }
}

}  // namespace korvex::cli
