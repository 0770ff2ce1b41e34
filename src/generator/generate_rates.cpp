// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_rates.h"

namespace korvex::generator {
namespace {

// Newton's steps converge quadratically and reach double precision within a
// few dozen; the cap only guards against a loop that never ends.
constexpr int kMostNewtonSteps = 1000;

}  // namespace

void PooledSchedule::Add(const CohortMember& member) {
    if (member.offspring == 0) return;
    double* at = eggs.data() + member.first_laying_age;
    for (std::int32_t e : member.eggs) *at++ += e;
    offspring += member.offspring;
}

double NetReproductiveRate(const PooledSchedule& schedule, std::int32_t n) {
    return static_cast<double>(schedule.offspring) / n;
}

double FiniteRateOfIncrease(const PooledSchedule& schedule, std::int32_t n) {
    if (schedule.offspring == 0) return 0;
    std::int32_t oldest = kMaxAge - 1;
    while (schedule.eggs[static_cast<std::size_t>(oldest)] == 0) --oldest;
    const double per_individual = 1.0 / n;

    // f(z) = z q(z) / n - 1 with q(z) = sum eggs[x] z^x; Horner for q and q'.
    auto step = [&](double z) {
        double q = 0;
        double dq = 0;
        for (std::int32_t x = oldest; x >= 0; --x) {
            dq = dq * z + q;
            q = q * z + schedule.eggs[static_cast<std::size_t>(x)];
        }
        const double f = z * q * per_individual - 1;
        const double df = (q + z * dq) * per_individual;
        return z - f / df;
    };

    // From z = 1 the first step lands at or beyond the root (the function is
    // convex); from there the steps fall monotonically towards it, so the
    // first step that does not fall marks the limit of double precision.
    double z = step(1.0);
    for (int steps = 0; steps < kMostNewtonSteps; ++steps) {
        const double next = step(z);
        if (!(next < z)) break;
        z = next;
    }
    return 1 / z;
}

}  // namespace korvex::generator
