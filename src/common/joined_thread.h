// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>
#include <utility>

namespace korvex {

// A thread that is joined however the scope that owns it ends: what
// std::jthread gives, for the C++ libraries that lack it (emscripten's).
// Starting one throws std::system_error where no thread can be had, as in a
// WebAssembly build without threads; callers then do the work themselves.
class JoinedThread {
  public:
    JoinedThread() = default;
    template <class Function, class... Arguments>
    explicit JoinedThread(Function&& function, Arguments&&... arguments)
        : thread_(std::forward<Function>(function), std::forward<Arguments>(arguments)...) {}
    JoinedThread(JoinedThread&&) = default;
    JoinedThread& operator=(JoinedThread&& other) noexcept {
        join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~JoinedThread() { join(); }

    bool joinable() const { return thread_.joinable(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

}  // namespace korvex
