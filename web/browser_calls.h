// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "korvex/progress.h"

namespace korvex::web {

// What the engine tells the worker's script (engine_worker.js) while it
// works: how far a long pass is, the pass named by the engine's table of
// stages (its name and its label for the user).
void TellProgress(Stage stage, double done, double total);

class PageProgress final : public Progress {
  public:
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override;
};

// In a part's worker: hands rows over to the worker's script, which posts
// them to the engine's worker.
void HandOverRows(std::int32_t first_sample, std::int32_t count, const std::uint8_t* individuals,
                  std::int32_t individual_bytes, const double* r0s, const double* lambdas);

}  // namespace korvex::web
