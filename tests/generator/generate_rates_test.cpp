// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_rates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvex::generator {
namespace {

CohortMember Layer(std::int32_t first_age, std::vector<std::int32_t> eggs) {
    CohortMember female;
    female.role = Role::kFemale;
    female.first_laying_age = first_age;
    female.eggs = std::move(eggs);
    for (std::int32_t e : female.eggs) female.offspring += e;
    return female;
}

// sum over x of eggs[x] / n * lambda^-(x + 1) - 1: zero at the right lambda.
double EulerLotkaResidual(const PooledSchedule& schedule, std::int32_t n, double lambda) {
    double sum = 0;
    for (std::size_t x = 0; x < schedule.eggs.size(); ++x) {
        sum += schedule.eggs[x] / n * std::pow(lambda, -static_cast<double>(x + 1));
    }
    return sum - 1;
}

// Columns: individuals drawn (females as first laying age and daily eggs,
// {} for an individual without offspring), n, expected R0, expected lambda
// (the closed form of a single laying day x: (eggs / n)^(1 / (x + 1))).
struct RatesCase {
    std::vector<CohortMember> drawn;
    std::int32_t n = 1;
    double r0 = 0;
    double lambda = 0;
};

TEST(GenerateRates, R0AndLambdaOfPooledSchedules) {
    const CohortMember none;
    const RatesCase cases[] = {
        {{Layer(9, {8})}, 1, 8, std::pow(8.0, 1.0 / 10)},
        {{Layer(9, {8}), Layer(9, {8}), none, none}, 4, 4, std::pow(4.0, 1.0 / 10)},
        {{Layer(19, {1}), none, none, none, none}, 5, 0.2, std::pow(0.2, 1.0 / 20)},  // R0 < 1
        {{Layer(0, {3}), none, none}, 3, 1, 1},
        {{none, none, none}, 3, 0, 0},  // no eggs: no root, written as 0
    };
    for (const auto& c : cases) {
        PooledSchedule schedule;
        for (const auto& member : c.drawn) schedule.Add(member);
        EXPECT_EQ(NetReproductiveRate(schedule, c.n), c.r0);
        EXPECT_NEAR(FiniteRateOfIncrease(schedule, c.n), c.lambda, 1e-14 * c.lambda)
            << "R0 " << c.r0;
    }
}

TEST(GenerateRates, LambdaSolvesEulerLotkaForSpreadSchedules) {
    const CohortMember none;
    const std::vector<std::vector<CohortMember>> samples = {
        {Layer(11, {2, 5, 9, 7, 4, 1}), Layer(13, {3, 8, 6, 2}), none, none, none},
        {Layer(20, {1}), Layer(40, {1}), none, none, none, none, none, none},  // far below 1
        {Layer(9, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10})},
    };
    for (const auto& drawn : samples) {
        PooledSchedule schedule;
        for (const auto& member : drawn) schedule.Add(member);
        const auto n = static_cast<std::int32_t>(drawn.size());
        const double lambda = FiniteRateOfIncrease(schedule, n);
        EXPECT_NEAR(EulerLotkaResidual(schedule, n, lambda), 0, 1e-13) << "lambda " << lambda;
    }
}

}  // namespace
}  // namespace korvex::generator
