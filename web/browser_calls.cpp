// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_calls.h"

#include <emscripten.h>

#include <string>

namespace {

// A busy worker cannot hear the page, so the page stops a run by ending the
// worker: nothing the script answers here stops a pass.
EM_JS(void, korvex_tell_progress, (const char* pass, const char* label, double done, double total),
      { Module.tellProgress(UTF8ToString(pass), UTF8ToString(label), done, total); });

EM_JS(void, korvex_hand_over_rows,
      (int first_sample, int count, const std::uint8_t* individuals, int individual_bytes,
       const double* r0s, const double* lambdas),
      { Module.handOverRows(first_sample, count, individuals, individual_bytes, r0s, lambdas); });

}  // namespace

namespace korvex::web {

void TellProgress(Stage stage, double done, double total) {
    const StageDescription& pass = DescriptionOf(stage);
    korvex_tell_progress(std::string(pass.name).c_str(), std::string(pass.label).c_str(), done,
                         total);
}

bool PageProgress::Advance(Stage stage, std::uint64_t done, std::uint64_t total) {
    TellProgress(stage, static_cast<double>(done), static_cast<double>(total));
    return true;
}

void HandOverRows(std::int32_t first_sample, std::int32_t count, const std::uint8_t* individuals,
                  std::int32_t individual_bytes, const double* r0s, const double* lambdas) {
    korvex_hand_over_rows(first_sample, count, individuals, individual_bytes, r0s, lambdas);
}

}  // namespace korvex::web
