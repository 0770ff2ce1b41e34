// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_cohort.h"

#include <algorithm>

namespace korvex::generator {
namespace {

// A whole-number range low..high, both included.
struct Range {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// The life history of the simulated species, a small insect or mite reared
// from the egg: what share of individuals dies before adulthood, how the
// adults split into the sexes, and the days and eggs of a female's life.
constexpr double kPreadultDeathShare = 0.3;
constexpr double kFemaleShareOfAdults = 0.5;
constexpr double kBarrenFemaleShare = 0.15;    // adult females that never lay
constexpr Range kDevelopmentDays = {8, 12};    // egg to adult
constexpr Range kPreovipositionDays = {1, 3};  // adult to the first egg
constexpr Range kLayingDays = {3, 30};
constexpr Range kPeakEggsPerDay = {3, 10};
// Daily eggs rise to the peak over the first days of laying.
constexpr double kRampDays = 3.0;
// Each day's eggs are its mean times a factor drawn from
// [kLeastShareOfMean, kLeastShareOfMean + 1).
constexpr double kLeastShareOfMean = 0.5;

static_assert(kDevelopmentDays.high + kPreovipositionDays.high + kLayingDays.high <= kMaxAge,
              "the oldest laying day must fall within the life table");

std::int32_t Draw(Range range, Random& random) {
    return random.Between(range.low, range.high);
}

// Eggs per day over a laying period of `span` days: a ramp up over the first
// kRampDays to `peak`, then a linear decline towards the end of life, each
// day scattered around its mean. Plain double arithmetic only (no library
// functions), so the schedule is the same everywhere.
std::vector<std::int32_t> LayingSchedule(std::int32_t span, std::int32_t peak, Random& random) {
    std::vector<std::int32_t> eggs(static_cast<std::size_t>(span));
    for (std::int32_t day = 0; day < span; ++day) {
        const double rise = std::min(1.0, (day + 1) / kRampDays);
        const double fall = static_cast<double>(span - day) / span;
        const double mean = peak * rise * fall;
        eggs[static_cast<std::size_t>(day)] =
            static_cast<std::int32_t>(mean * (kLeastShareOfMean + random.Unit()));
    }
    return eggs;
}

// The draws come in a fixed order (development, preoviposition, laying days,
// barrenness, peak, daily eggs): every seed's file depends on it.
CohortMember Female(Random& random) {
    CohortMember female;
    female.role = Role::kFemale;
    const std::int32_t development = Draw(kDevelopmentDays, random);
    const std::int32_t preoviposition = Draw(kPreovipositionDays, random);
    const std::int32_t laying_days = Draw(kLayingDays, random);
    female.first_laying_age = development + preoviposition;
    if (random.Unit() < kBarrenFemaleShare) return female;
    const std::int32_t peak = Draw(kPeakEggsPerDay, random);
    female.eggs = LayingSchedule(laying_days, peak, random);
    for (std::int32_t e : female.eggs) female.offspring += e;
    return female;
}

bool Lays(const CohortMember& member) {
    return member.offspring > 0;
}

}  // namespace

std::int64_t Cohort::MaxOffspring() const {
    std::int64_t most = 0;
    for (const auto& member : members) most = std::max(most, member.offspring);
    return most;
}

Cohort MakeCohort(std::int32_t size, Random& random) {
    Cohort cohort;
    for (std::int32_t i = 0; i < size; ++i) {
        CohortMember member;
        if (random.Unit() < kPreadultDeathShare) {
            member.role = Role::kPreadultDeath;
        } else if (random.Unit() < kFemaleShareOfAdults) {
            member = Female(random);
        } else {
            member.role = Role::kMale;
        }
        cohort.members.push_back(std::move(member));
    }
    auto& members = cohort.members;
    if (members.empty()) return cohort;
    if (std::none_of(members.begin(), members.end(), Lays)) {
        do {
            members.front() = Female(random);
        } while (!Lays(members.front()));
    }
    if (members.size() >= 2 && std::all_of(members.begin(), members.end(), Lays)) {
        members.back() = CohortMember{};
        members.back().role = Role::kMale;
    }
    return cohort;
}

}  // namespace korvex::generator
