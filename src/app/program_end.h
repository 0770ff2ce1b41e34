// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

namespace korvex::app {

// The end of the program, shared by the two windows: the dedication window
// ends it, and so does an analysis that asks the screen to. Once ended, the
// main window no longer opens the dedication window. Tests replace the action
// to see the exit code instead of leaving the event loop.
class ProgramEnd {
  public:
    using Action = std::function<void(int exit_code)>;

    // The default action leaves the application's event loop with the code.
    ProgramEnd();
    explicit ProgramEnd(Action action) : action_(std::move(action)) {}

    void End(int exit_code);
    bool ended() const { return exit_code_.has_value(); }
    std::optional<int> exit_code() const { return exit_code_; }

  private:
    Action action_{};
    std::optional<int> exit_code_{};
};

}  // namespace korvex::app
