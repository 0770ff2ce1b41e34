// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace korvex::testing {

// A small xorshift generator for tests that make many varied inputs from a
// seed: fully specified, so the same seed gives the same inputs with every
// standard library (whose distributions differ).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // A number in 0..n-1 (n > 0), of n's own type.
    template <std::integral T>
    T Below(T n) {
        return static_cast<T>(Next() % static_cast<std::uint64_t>(n));
    }
    template <std::integral T>
    bool OneIn(T n) {
        return Below(n) == 0;
    }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

  private:
    std::uint64_t state_;
};

}  // namespace korvex::testing
