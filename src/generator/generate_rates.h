// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "generator/generate_cohort.h"

namespace korvex::generator {

// The pooled schedule of one bootstrap sample: the eggs that its drawn
// individuals lay at each age, an individual drawn twice counting twice.
// With n individuals drawn, l(x) m(x) of the bootstrap life table is
// eggs[x] / n: survivorship times fecundity is the eggs laid at age x per
// individual that started the table, males and preadult deaths included.
struct PooledSchedule {
    std::array<double, kMaxAge> eggs = {};
    std::int64_t offspring = 0;

    void Add(const CohortMember& member);
};

// R0: all eggs of the drawn individuals divided by n.
double NetReproductiveRate(const PooledSchedule& schedule, std::int32_t n);

// lambda from the Euler-Lotka equation of the discrete-time life table:
//     sum over x of l(x) m(x) lambda^-(x + 1) = 1,
// x the age in days from the egg. Eggs laid at age x count from age x + 1,
// the convention of age-stage, two-sex life tables (a newborn is age 0 and
// its mother's age advances by one day before the egg is counted). Solved by
// Newton's method in z = 1 / lambda, where the left side is a polynomial
// with non-negative coefficients, increasing and convex for z > 0. A sample
// without eggs has no root; its lambda is written as 0.
double FiniteRateOfIncrease(const PooledSchedule& schedule, std::int32_t n);

}  // namespace korvex::generator
