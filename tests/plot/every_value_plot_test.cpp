// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of every value: what it draws, as numbers and texts, and its SVG.

#include "plot/every_value_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "plot/every_value_plot_svg.h"
#include "plot/sans_text_width.h"

namespace korvex::plot {
namespace {

// A table of `values` R0s, 0.5 apart from 1 on, value k with k % 7 + 1 life
// tables and D growing with k; B is their sum.
EveryValueTable Table(int values) {
    EveryValueTable table;
    table.sample_size = 10;
    table.all_compositions_sum = 1e10;
    for (int k = 0; k < values; ++k) {
        const ValueRow row{.value = 1 + 0.5 * k,
                           .observed_count = k % 7 + 1,
                           .different_life_tables = k % 7 + 1,
                           .specific_sum = 1000.0 * (k + 1)};
        table.rows.push_back(row);
        table.bootstrap_samples += row.observed_count;
        table.observed_sum += row.observed_count;
        table.bootstrap_sum += row.specific_sum;
    }
    for (const ValueRow& row : table.rows)
        table.expected_sum += table.FiguresOf(row).expected_count;
    return table;
}

TEST(EveryValuePlotTest, AFewValuesHaveABarEach) {
    const EveryValueTable table = Table(30);
    const EveryValuePlot plot = MakeEveryValuePlot(table, "/data/cohort10_boot.txt");
    EXPECT_EQ(plot.title, "Observed and expected counts of every R0 of cohort10_boot.txt");
    EXPECT_TRUE(plot.bar_per_value);
    ASSERT_EQ(plot.bars.size(), table.rows.size());
    for (std::size_t i = 0; i < plot.bars.size(); ++i) {
        const ValueBar& bar = plot.bars[i];
        EXPECT_EQ(bar.centre, table.rows[i].value);
        EXPECT_LT(bar.low, bar.centre);
        EXPECT_GT(bar.high, bar.centre);
        EXPECT_EQ(bar.observed, table.rows[i].observed_count);
        EXPECT_EQ(bar.expected, table.FiguresOf(table.rows[i]).expected_count);
        EXPECT_GE(plot.tallest, std::max(static_cast<double>(bar.observed), bar.expected));
        // No two bars touch.
        if (i > 0) {
            EXPECT_LT(plot.bars[i - 1].high, bar.low);
        }
    }
    EXPECT_LT(plot.low, plot.bars.front().low);
    EXPECT_GT(plot.high, plot.bars.back().high);
    ASSERT_EQ(plot.marks.size(), 2u);
    EXPECT_EQ(plot.marks[0].value, table.ValueAtRank({25, 1000}));
    EXPECT_EQ(plot.marks[1].value, table.ValueAtRank({975, 1000}));
    EXPECT_EQ(plot.marks[0].label.rfind("rank 0.025: ", 0), 0u);
    EXPECT_GE(plot.count_ticks.back(), plot.tallest);
}

TEST(EveryValuePlotTest, ManyValuesFallIntoBinsThatKeepTheirCounts) {
    const EveryValueTable table = Table(1000);
    const EveryValuePlot plot = MakeEveryValuePlot(table, "cohort.txt");
    EXPECT_FALSE(plot.bar_per_value);
    ASSERT_EQ(plot.bars.size(), kValueBins);
    std::int64_t observed = 0;
    double expected = 0;
    for (const ValueBar& bar : plot.bars) {
        observed += bar.observed;
        expected += bar.expected;
    }
    EXPECT_EQ(observed, table.observed_sum);
    EXPECT_NEAR(expected, table.expected_sum, 1e-9 * table.expected_sum);
    EXPECT_EQ(plot.low, table.rows.front().value);
    EXPECT_EQ(plot.high, table.rows.back().value);
    EXPECT_NE(plot.count_axis_title.find("per bin of width"), std::string::npos);
}

TEST(EveryValuePlotTest, TheSvgDrawsBarsPointsAndMarks) {
    EveryValueTable table = Table(12);
    table.rate = Rate::kLambda;
    const EveryValuePlot plot = MakeEveryValuePlot(table, "a & b.txt");
    const std::string svg = EveryValuePlotSvg(plot);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(
        svg.find("<title>Observed and expected counts of every lambda of a &amp; b.txt</title>"),
        std::string::npos);
    const auto count = [&](const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos;
             at = svg.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    // A point per value and one in the legend; the bars, the background, the
    // legend's box and its bar.
    EXPECT_EQ(count("<circle"), table.rows.size() + 1);
    EXPECT_EQ(count("<rect"), table.rows.size() + 3);
    for (const ValueMark& mark : plot.marks) EXPECT_NE(svg.find(mark.label), std::string::npos);
    EXPECT_NE(svg.find("lambda (finite rate of increase)"), std::string::npos);
    EXPECT_EQ(count("<g "), count("</g>"));
}

// Marks at the very ends of the axis keep their labels on the picture: the
// lower one's (anchored at its end) no further left than its own width, the
// upper one's (anchored at its start) no further right than 960 pixels less
// its width.
TEST(EveryValuePlotTest, MarksAtTheEndsOfTheAxisKeepTheirLabelsOnThePicture) {
    const EveryValueTable table = Table(12);
    EveryValuePlot plot = MakeEveryValuePlot(table, "ends.txt");
    ASSERT_EQ(plot.marks.size(), 2u);
    plot.marks[0] = {.value = plot.low, .label = "rank 0.025: 1.0000000000001"};
    plot.marks[1] = {.value = plot.high, .label = "rank 0.975: 6.4999999999999"};
    const std::string svg = EveryValuePlotSvg(plot);
    for (std::size_t k = 0; k < plot.marks.size(); ++k) {
        const std::string& label = plot.marks[k].label;
        const std::size_t at = svg.find(">" + label);
        ASSERT_NE(at, std::string::npos) << label;
        const std::size_t x = svg.rfind("<text x=\"", at);
        const double position = std::stod(svg.substr(x + 9));
        const double width = SansTextWidth(label, 13);
        if (k == 0) {
            EXPECT_GE(position - width, 0) << svg.substr(x, at - x);
        } else {
            EXPECT_LE(position + width, 960) << svg.substr(x, at - x);
        }
    }
}

TEST(EveryValuePlotTest, AFileWithoutLifeTablesSaysSo) {
    const EveryValuePlot plot = MakeEveryValuePlot(Table(0), "empty.txt");
    EXPECT_TRUE(plot.bars.empty());
    EXPECT_TRUE(plot.marks.empty());
    ASSERT_EQ(plot.notes.size(), 1u);
    EXPECT_NE(EveryValuePlotSvg(plot).find("The file holds no bootstrap life table."),
              std::string::npos);
}

}  // namespace
}  // namespace korvex::plot
