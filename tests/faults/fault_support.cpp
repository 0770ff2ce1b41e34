// SPDX-License-Identifier: GPL-3.0-or-later
#include "faults/fault_support.h"

#include <cstdio>
#include <cstdlib>

#include "common/base_name.h"
#include "common/number_text.h"
#include "common/rate.h"
#include "runs/a5_button.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex::testing {

// The thread waits until finished_ is set or the limit passes, and the predicate absorbs spurious
// wakeups. On timeout it names the hung work on stderr and aborts the whole process, so a stuck
// run ends the tests instead of blocking them.
Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
    : thread_([this, limit, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
              std::fprintf(stderr, "%s did not end within %lld s\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              std::abort();
          }
      }) {}

// finished_ is set under the mutex before notifying, so the waiting thread cannot miss it. join
// then returns promptly rather than after the full limit.
Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    thread_.join();
}

// The presses answer the prompts in order: two Yes, the record file, the condition answer and two
// OKs. The R0 is typed before the A5 button is pressed.
void RunA5(A5Run& run, const std::string& path, const std::string& r0, Answer condition_answer) {
    run.screen.Press(Answer::kYes).Press(Answer::kYes).Choose(path);
    run.screen.Press(condition_answer).Press(Answer::kOk).Press(Answer::kOk);
    run.screen.Type(r0);
    PressA5Button(run.state, run.screen);
}

std::vector<std::filesystem::path> ReportPaths(const std::string& path, double r0) {
    // Each report name joins the input's base name with the R0 tag; for 1.5 the tag is "_R0 1.5".
    const std::string base = OutputBaseNameFor(path, 31) + RateTag(Rate::kR0, r0);
    return {base + "_1_A5.txt", base + "_6_A5.txt", base + "_2_A5.txt", base + "_5_MNC_A5.txt"};
}

std::string SameR0Record(int samples, int n) {
    std::vector<RecordSample> records;
    for (int s = 0; s < samples; ++s) {
        RecordSample sample;
        // Each sample lists individuals 1..n rotated by s. For n = 3, sample 0 is 1,2,3 and sample
        // 1 is 2,3,1.
        for (int p = 0; p < n; ++p) sample.individuals.push_back(1 + (s + p) % n);
        records.push_back(sample);
    }
    return RecordFileText(records);
}

std::uint64_t Checksum(const std::filesystem::path& path) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    // Each byte is XORed in and then multiplied, wrapping modulo 2^64, so identical file contents
    // give identical sums.
    for (unsigned char c : ReadFile(path)) hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

}  // namespace korvex::testing
