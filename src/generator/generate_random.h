// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace korvex::generator {

// xoshiro256** seeded through splitmix64. Our own generator rather than the
// standard distributions, whose output may change between library versions:
// a seed must give the same file on every machine and with every build. The
// shifts, rotations and multipliers below are those of the published
// algorithms; changing any of them changes every generated file.
class Random {
  public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) word = SplitMix(seed);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }

    // A whole number in 0..bound-1 (bound at most 2^32). Multiply-shift on the
    // high 32 bits: the bias, below bound / 2^32, does not matter here.
    std::uint32_t Below(std::uint32_t bound) {
        return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
    }

    // A whole number in low..high.
    std::int32_t Between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(high - low + 1)));
    }

    // A double in [0, 1) from the top 53 bits, as many as a double's
    // mantissa holds, so every value is exact.
    double Unit() {
        return static_cast<double>(Next() >> (64 - kMantissaBits)) * kUnitPerMantissaStep;
    }

  private:
    static constexpr int kMantissaBits = 53;
    static constexpr double kUnitPerMantissaStep = 0x1.0p-53;  // 2^-kMantissaBits
    // splitmix64's step: 2^64 divided by the golden ratio, odd.
    static constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;

    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += kGoldenGamma);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4] = {};
};

}  // namespace korvex::generator
