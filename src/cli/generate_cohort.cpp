#include "cli/generate_cohort.h"

#include <algorithm>

namespace korvex::cli {
namespace {

// Eggs per day over a laying period of `span` days: a ramp up over the first
// three days to `peak`, then a linear decline towards the end of life, each
// day scattered between half and one and a half times its mean. Plain double
// arithmetic only (no library functions), so the schedule is the same
// everywhere.
std::vector<std::int32_t> LayingSchedule(std::int32_t span, std::int32_t peak, Random& random) {
    std::vector<std::int32_t> eggs(static_cast<std::size_t>(span));
    for (std::int32_t day = 0; day < span; ++day) {
        const double rise = std::min(1.0, (day + 1) / 3.0);
        const double fall = static_cast<double>(span - day) / span;
        const double mean = peak * rise * fall;
        eggs[static_cast<std::size_t>(day)] =
            static_cast<std::int32_t>(mean * (0.5 + random.Unit()));
    }
    return eggs;
}

CohortMember Female(Random& random) {
    CohortMember female;
    female.role = Role::kFemale;
    const std::int32_t development = random.Between(8, 12);
    const std::int32_t preoviposition = random.Between(1, 3);
    const std::int32_t laying_days = random.Between(3, 30);
    female.first_laying_age = development + preoviposition;
    if (random.Unit() < 0.15) return female;  // an adult female that never lays
    female.eggs = LayingSchedule(laying_days, random.Between(3, 10), random);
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
        if (random.Unit() < 0.3) {
            member.role = Role::kPreadultDeath;
        } else if (random.Unit() < 0.5) {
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

}  // namespace korvex::cli
