// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "korvex/progress.h"

namespace korvex::cli {

// A progress bar on standard error, drawn only when that is a terminal.
class ConsoleProgress final : public Progress {
  public:
    bool Advance(Stage stage, std::uint64_t done, std::uint64_t total) override;
    // Ends the bar's line, so that a message starts on a line of its own.
    void EndLine();

  private:
    bool shown_ = false;
};

}  // namespace korvex::cli
