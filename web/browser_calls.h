// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "korvex/progress.h"
#include "korvex/specific_rate.h"

namespace korvex::web {

// What the engine tells the worker's script (engine_worker.js) while it
// works: how far a long pass is, by the pass's name.
void TellProgress(const std::string& pass, double done, double total);

// The page's progress: each of the engine's stages reported by its name. An
// analysis names its rate in the stage that selects by it.
class PageProgress final : public Progress {
  public:
    explicit PageProgress(Rate rate = Rate::kR0) : rate_(rate) {}
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override;

  private:
    Rate rate_;
};

// The name of one of the engine's long passes, as the page shows it.
std::string PassName(Stage stage, Rate rate);

// In a part's worker: hands rows over to the worker's script, which posts
// them to the engine's worker.
void HandOverRows(std::int32_t first_sample, std::int32_t count, const std::uint8_t* individuals,
                  std::int32_t individual_bytes, const double* r0s, const double* lambdas);

}  // namespace korvex::web
