// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "generator/generate_random.h"

namespace korvex::generator {

// Ages are in days from the egg. No individual of the simulated cohort lives
// beyond this age.
inline constexpr std::int32_t kMaxAge = 64;

enum class Role {
    kPreadultDeath,  // died before adulthood: no offspring
    kMale,           // no offspring of his own
    kFemale,         // lays eggs on the days of her schedule (perhaps none)
};

// One individual of the cohort followed from the egg.
struct CohortMember {
    Role role = Role::kPreadultDeath;
    std::int32_t first_laying_age = 0;  // age of eggs[0]
    std::vector<std::int32_t> eggs;     // eggs laid at ages first_laying_age, +1, ...
    std::int64_t offspring = 0;         // all her eggs
};

// The life table of the cohort the bootstrap resamples: members[i - 1] is
// individual i.
struct Cohort {
    std::vector<CohortMember> members;
    std::int64_t MaxOffspring() const;
};

// A cohort of `size` individuals in the manner of an insect or mite life
// table: about a third die before adulthood, the adults are half females and
// half males, most females lay eggs for a few weeks with a daily count that
// rises to a peak and falls off with age. It always holds at least one laying
// female (a cohort without offspring gives no rates to study) and, from two
// individuals on, at least one individual without offspring.
Cohort MakeCohort(std::int32_t size, Random& random);

}  // namespace korvex::generator
