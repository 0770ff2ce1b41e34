// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/multinomial.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace korvex {
namespace {

// The rule as written: one division by every divisor 2..c, in order. The
// coefficient in use divides by odd parts only and scales at the end; it must
// give the same bits.
double ByEveryDivisor(double factorial_n, const std::array<int, 72>& counts, int n) {
    double coefficient = factorial_n;
    for (int i = 0; i < n; ++i) {
        for (int divisor = 2; divisor <= counts[static_cast<std::size_t>(i)]; ++divisor) {
            coefficient /= divisor;
        }
    }
    return coefficient;
}

TEST(MultinomialCoefficient, SameBitsAsOneDivisionByEveryDivisor) {
    std::mt19937 random(72);
    std::array<int, 72> counts{};
    for (int trial = 0; trial < 200000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 72);
        // Draws from a few individuals up to all n, so that counts run from 1 to n.
        const int pool = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        counts.fill(0);
        for (int draw = 0; draw < n; ++draw) ++counts[random() % static_cast<unsigned>(pool)];
        std::shuffle(counts.begin(), counts.begin() + n, random);
        const double factorial = Factorial(n);
        ASSERT_EQ(MultinomialCoefficient(factorial, counts.data(), n),
                  ByEveryDivisor(factorial, counts, n))
            << "trial " << trial << ", n " << n;
    }
}

TEST(OrderedSampleCount, NToThePowerNRoundedOnceToTheNearestDouble) {
    // float(n ** n) in Python: the exact whole number rounded once. A C
    // library's pow may miss the last bit, and then builds would disagree.
    constexpr double kRounded[] = {
        0x1.0000000000000p+0,   0x1.0000000000000p+2,   0x1.b000000000000p+4,
        0x1.0000000000000p+8,   0x1.86a0000000000p+11,  0x1.6c80000000000p+15,
        0x1.921ee00000000p+19,  0x1.0000000000000p+24,  0x1.7179149000000p+28,
        0x1.2a05f20000000p+33,  0x1.09b79a654c000p+38,  0x1.037e200000000p+43,
        0x1.13769b23c5fd0p+48,  0x1.3bd27d9ca2000p+53,  0x1.84ed8b165dc20p+58,
        0x1.0000000000000p+64,  0x1.66c21e5a3b21cp+69,  0x1.0a9f2345c8e37p+75,
        0x1.a2f2582d1279fp+80,  0x1.5af1d78b58c40p+86,  0x1.2e0dfece9da1dp+92,
        0x1.13cda153d148bp+98,  0x1.078c6e4f7d754p+104, 0x1.070872e384000p+110,
        0x1.11b0ec57e649ap+116, 0x1.286808423e5c7p+122, 0x1.4d98d5cea149fp+128,
        0x1.859fae31c9482p+134, 0x1.d79c05d04235fp+140, 0x1.277075034f977p+147,
        0x1.7eb441346ffe1p+153, 0x1.0000000000000p+160, 0x1.615cd9b738059p+166,
        0x1.f6c3801661bd3p+172, 0x1.7057c7c70199bp+179, 0x1.15af1839db044p+186,
        0x1.ae78c03856135p+192, 0x1.56ce26af01f61p+199, 0x1.1845c4786100cp+206,
        0x1.d6329f1c35ca5p+212, 0x1.9465e5d9d1629p+219, 0x1.646505f35a847p+226,
        0x1.41a87ccbf084dp+233, 0x1.29236dc5d989ep+240, 0x1.18cc4fea4baa1p+247,
        0x1.0f51d7b02a409p+254, 0x1.0bec5acf9b62cp+261, 0x1.0e425c56daffbp+268,
        0x1.165ae37a30381p+275, 0x1.249ad2594c37dp+282, 0x1.39cc4b0f897aep+289,
        0x1.5730bd5fe64c9p+296, 0x1.7e9fc7b9b8d5fp+303, 0x1.b2b6f77a278b5p+310,
        0x1.f720ff6d8119ep+317, 0x1.287f557e930a7p+325, 0x1.63c0af840db49p+332,
        0x1.b267be3db4ca7p+339, 0x1.0dd60ef2466abp+347, 0x1.54f45f1439d0cp+354,
        0x1.b60ecf3088798p+361, 0x1.1e0f38c22049ap+369, 0x1.7badbdfc60661p+376,
        0x1.0000000000000p+384, 0x1.5ea7a3d870b5dp+391, 0x1.e7c132187d57bp+398,
        0x1.58688106bac44p+406, 0x1.edb1a7d214c0bp+413, 0x1.671623702e096p+421,
        0x1.08fe3e3ac4e1fp+429, 0x1.8cbd1e5f86896p+436, 0x1.2d34622f555bap+444,
    };
    for (std::int32_t n = 1; n <= 72; ++n) {
        EXPECT_EQ(OrderedSampleCount(n), kRounded[n - 1]) << "n = " << n;
    }
}

}  // namespace
}  // namespace korvex
