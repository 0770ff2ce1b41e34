// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/progress_label.h"

#include <string>

#include "korvex/texts.h"

namespace korvex {
namespace {

// The label's font size in points for both long A5 passes.
constexpr double kProgressPoints = 26;

// The total is written with ShortNumberText and the count done with StandardNumberText.
std::string SelectingText(std::uint64_t done, std::uint64_t total) {
    return "I am running A5(1).\n B=" + ShortNumberText(static_cast<double>(total)) +
           ".\nPlease wait!\nDon't touch me!\n\nCompleted " +
           StandardNumberText(static_cast<double>(done));
}

std::string ComposingText(std::uint64_t done, std::uint64_t total) {
    return "I am running A5(2).\nB = " + ShortNumberText(static_cast<double>(total)) +
           ".\nPlease wait!\nDon't touch me!\n\nI have Completed " +
           StandardNumberText(static_cast<double>(done)) + ".";
}

}  // namespace

// Selecting and composing repaint the label in red and in blue, and the colour is set after the
// repaint, so each colour shows only from the next update. Reading and sample scans go only to
// Screen::Progress, counting shows nothing, and each call returns true.
bool LabelProgress::Advance(Stage stage, std::uint64_t done, std::uint64_t total) {
    switch (stage) {
        case Stage::kSelecting:
            ShowOnProgressLabel(screen_, SelectingText(done, total), kProgressPoints, kRed);
            screen_.Progress("Selecting", done, total);
            break;
        case Stage::kComposing:
            ShowOnProgressLabel(screen_, ComposingText(done, total), kProgressPoints, kBlue);
            screen_.Progress("Composing", done, total);
            break;
        case Stage::kReading:
        case Stage::kSampleScan:
            screen_.Progress("Reading", done, total);
            break;
        case Stage::kCounting:
            break;
    }
    return true;
}

}  // namespace korvex
