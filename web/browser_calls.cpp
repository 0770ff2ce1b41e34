// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_calls.h"

#include <emscripten.h>

#include "rates.h"

namespace {

// A busy worker cannot hear the page, so the page stops a run by ending the
// worker: what the script answers here is never a stop.
EM_JS(void, korvex_tell_progress, (const char* pass, double done, double total),
      { Module.tellProgress(UTF8ToString(pass), done, total); });

EM_JS(void, korvex_hand_over_rows,
      (int first_sample, int count, const std::uint8_t* individuals, int individual_bytes,
       const double* r0s, const double* lambdas),
      { Module.handOverRows(first_sample, count, individuals, individual_bytes, r0s, lambdas); });

}  // namespace

namespace korvex::web {

void TellProgress(const std::string& pass, double done, double total) {
    korvex_tell_progress(pass.c_str(), done, total);
}

std::string PassName(Stage stage, Rate rate) {
    switch (stage) {
        case Stage::kReading:
            return "Reading the file";
        case Stage::kSelecting:
            return std::string("Selecting the life tables with the specific ") +
                   PageRateOf(rate).name;
        case Stage::kComposing:
            return "Composing every sample";
        case Stage::kSampleScan:
            return "Reading forward to the samples";
    }
    return "Working";
}

bool PageProgress::Advance(Stage stage, std::uint64_t done, std::uint64_t total) {
    TellProgress(PassName(stage, rate_), static_cast<double>(done), static_cast<double>(total));
    return true;
}

void HandOverRows(std::int32_t first_sample, std::int32_t count, const std::uint8_t* individuals,
                  std::int32_t individual_bytes, const double* r0s, const double* lambdas) {
    korvex_hand_over_rows(first_sample, count, individuals, individual_bytes, r0s, lambdas);
}

}  // namespace korvex::web
