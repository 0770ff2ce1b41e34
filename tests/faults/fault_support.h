// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runs/desktop_state.h"
#include "support/scripted_screen.h"

namespace korvex::testing {

// Ends the test program with a message if the guarded code runs longer than
// the given time: a hang fails loudly instead of blocking the suite.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit, std::string what);
    ~Watchdog();

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// A whole A5 run answered Yes, Yes, the file, `condition_answer` should the
// correction dialog appear, and the typed R0; the reports go beside the file.
struct A5Run {
    ScriptedScreen screen;
    DesktopState state;
};
void RunA5(A5Run& run, const std::string& path, const std::string& r0,
           Answer condition_answer = Answer::kYes);

// The four report paths of an A5 run on `path` with the R0 typed as `r0`.
std::vector<std::filesystem::path> ReportPaths(const std::string& path, double r0);

// A record file of `samples` samples of n individuals, all with R0 1.5.
std::string SameR0Record(int samples, int n);

// FNV-1a of a file's bytes.
std::uint64_t Checksum(const std::filesystem::path& path);

}  // namespace korvex::testing
