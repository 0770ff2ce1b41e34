// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/rate.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "common/progress.h"

namespace korvex {
namespace {

// Every name by which a shell, a script or a file finds a rate belongs to
// one rate only, so that a row added by copying another cannot pass unseen.
TEST(RateTable, EachRateHasNamesOfItsOwn) {
    constexpr std::size_t kNames = 10;
    std::array<std::set<std::string_view>, kNames> seen;  // of each kind of name
    for (const RateDescription& rate : kRates) {
        const std::array<std::string_view, kNames> names = {
            rate.file_label,   rate.name,        rate.plural,
            rate.value_option, rate.rank_option, rate.summary_command,
            rate.report_tag,   rate.json_name,   rate.json_specific_key,
            rate.csv_column};
        for (std::size_t k = 0; k < kNames; ++k) {
            EXPECT_FALSE(names[k].empty()) << rate.name << " " << k;
            EXPECT_TRUE(seen[k].insert(names[k]).second) << names[k];
        }
        EXPECT_NE(rate.reported_beside, rate.rate) << rate.name;
        EXPECT_EQ(RateNamed(rate.name), &rate);
    }
    EXPECT_EQ(RateNamed("r0"), nullptr);
}

TEST(StageTable, EachStageHasANameOfItsOwn) {
    std::set<std::string_view> names;
    for (const StageDescription& stage : kStages) {
        EXPECT_FALSE(stage.label.empty());
        EXPECT_TRUE(names.insert(stage.name).second) << stage.name;
    }
    EXPECT_EQ(DescriptionOf(Stage::kCounting).name, "counting");
}

}  // namespace
}  // namespace korvex
