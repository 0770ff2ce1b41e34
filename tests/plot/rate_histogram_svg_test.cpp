// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG picture, written in plain C++ by every build: its bars side by
// side on the frame, the mark of the specific R0, and texts that stay well
// formed XML whatever the data file is called.

#include "plot/rate_histogram_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string_view>

#include "common/errors.h"
#include "plot/plot_records.h"
#include "plot/sans_text_width.h"
#include "support/test_files.h"

namespace korvex::plot {
namespace {

// The elements of one kind, each as the text between "<name " and ">".
// (std::regex would do, but GCC 12 warns of its insides under the
// sanitizers' optimisation.)
std::vector<std::string> Elements(const std::string& svg, const std::string& name) {
    std::vector<std::string> elements;
    const std::string opening = "<" + name + " ";
    for (std::size_t at = svg.find(opening); at != std::string::npos;
         at = svg.find(opening, at + 1)) {
        const std::size_t end = svg.find('>', at);
        elements.push_back(svg.substr(at + opening.size(), end - at - opening.size()));
    }
    return elements;
}

// The value of the attribute `name` of an element, or "" when it has none.
std::string Value(const std::string& element, const std::string& name) {
    const std::string key = name + "=\"";
    for (std::size_t at = element.find(key); at != std::string::npos;
         at = element.find(key, at + 1)) {
        if (at != 0 && element[at - 1] != ' ') continue;  // "stroke-width" is no "width"
        const std::size_t begin = at + key.size();
        return element.substr(begin, element.find('"', begin) - begin);
    }
    return "";
}

struct SvgRectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string fill;  // its own, or "" for its group's
};

std::vector<SvgRectangle> Rectangles(const std::string& svg) {
    std::vector<SvgRectangle> rectangles;
    for (const std::string& rect : Elements(svg, "rect")) {
        rectangles.push_back({std::stod(Value(rect, "x")), std::stod(Value(rect, "y")),
                              std::stod(Value(rect, "width")), std::stod(Value(rect, "height")),
                              Value(rect, "fill")});
    }
    return rectangles;
}

// -?(0|[1-9][0-9]*)(\.[0-9]{0,2}[1-9])?: at most three decimals, none of them
// a trailing zero, no exponent and no comma.
bool IsPlainNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || (whole.size() > 1 && whole.front() == '0')) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view decimals = text.substr(dot + 1);
    return digits(decimals) && decimals.size() <= 3 && decimals.back() != '0';
}

// The histogram of the picture tests: a bar of each kind, the specific R0
// in the second.
RateHistogram StepsHistogram(const std::string& path = "/data/cohort4.txt") {
    const RecordSet records = RecordsOf(Steps({{1, 2}, {2, 5}, {3, 9}, {4, 4}, {12, 1}}, 4));
    return MakeRateHistogram(RateDistribution(records, Rate::kR0), 4, {0.75, 9, 8.0625}, path);
}

TEST(RateHistogramSvg, BarsStandSideBySideOnTheFrameAndOneIsMarked) {
    const RateHistogram histogram = StepsHistogram();
    ASSERT_TRUE(histogram.specific_value_bin.has_value());
    const std::string svg = RateHistogramSvg(histogram);
    ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    ASSERT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find(" viewBox=\"0 0 960 600\""), std::string::npos);

    // The background, the bars, then the notes' box.
    const std::vector<SvgRectangle> all = Rectangles(svg);
    ASSERT_EQ(all.size(), histogram.bins.size() + 2);
    const std::vector<SvgRectangle> bars(all.begin() + 1, all.end() - 1);
    constexpr double kFrameBottom = 525;
    constexpr double kFrameHeight = 435;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bars[i].y + bars[i].height, kFrameBottom, 2e-3);
        const double share =
            static_cast<double>(histogram.bins[i].life_tables) / histogram.count_ticks.back();
        EXPECT_NEAR(bars[i].height, share * kFrameHeight, 2e-3);
        if (i > 0) {
            EXPECT_NEAR(bars[i - 1].x + bars[i - 1].width, bars[i].x, 2e-3);
        }
        const bool marked = bars[i].fill == "#f0a03c";
        EXPECT_EQ(marked, i == *histogram.specific_value_bin);
    }
    EXPECT_NEAR(bars.front().x, 90, 2e-3);
    EXPECT_NEAR(bars.back().x + bars.back().width, 930, 2e-3);

    // The dashed line of the specific R0 stands in its bar.
    const std::size_t dashes = svg.find("stroke-dasharray=\"8,4\"");
    ASSERT_NE(dashes, std::string::npos);
    const std::vector<std::string> lines = Elements(svg.substr(dashes), "line");
    ASSERT_FALSE(lines.empty());
    const double x = std::stod(Value(lines.front(), "x1"));
    const SvgRectangle& marked = bars[*histogram.specific_value_bin];
    EXPECT_GT(x, marked.x);
    EXPECT_LT(x, marked.x + marked.width);
}

TEST(RateHistogramSvg, NumbersAreWrittenAlikeEverywhere) {
    // At most three decimals, no exponent, no "-0" and no locale's comma: the
    // bytes must not depend on the system that writes them.
    const std::string svg = RateHistogramSvg(StepsHistogram());
    int numbers = 0;
    for (const char* kind : {"rect", "line", "text"}) {
        for (const std::string& element : Elements(svg, kind)) {
            for (const char* name : {"x", "y", "x1", "x2", "y1", "y2", "width", "height"}) {
                const std::string number = Value(element, name);
                if (number.empty()) continue;
                ++numbers;
                EXPECT_TRUE(IsPlainNumber(number)) << number;
                EXPECT_NE(number, "-0");
            }
        }
    }
    EXPECT_GT(numbers, 50);
}

TEST(RateHistogramSvg, TextsStayWellFormedXml) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    const std::string twice = std::string(kReplacement) + std::string(kReplacement);
    const struct {
        std::string path;
        std::string title_text;
    } kCases[] = {
        {"/data/cohort4.txt", "cohort4.txt"},
        {"/data/Données_é (file11).txt", "Données_é (file11).txt"},
        {"/data/a&b<c>d.txt", "a&amp;b&lt;c&gt;d.txt"},
        // Linux file names are bytes: neither a control character nor a
        // byte that is no UTF-8 may reach the XML.
        {"/data/tab\tbell\a.txt", "tab\tbell" + std::string(kReplacement) + ".txt"},
        {"/data/latin1 \xE9t\xE9.txt",
         "latin1 " + std::string(kReplacement) + "t" + std::string(kReplacement) + ".txt"},
        {"/data/overlong \xC0\xAF.txt", "overlong " + twice + ".txt"},
        {"/data/cut \xE2\x82.txt", "cut " + twice + ".txt"},
        {"/data/surrogate \xED\xA0\x80.txt",
         "surrogate " + twice + std::string(kReplacement) + ".txt"},
        {"/data/beyond \xF4\x90\x80\x80.txt", "beyond " + twice + twice + ".txt"},
        {"/data/four bytes \xF0\x9F\x90\xA6.txt", "four bytes \xF0\x9F\x90\xA6.txt"},
    };
    for (const auto& [path, title_text] : kCases) {
        SCOPED_TRACE(path);
        const std::string svg = RateHistogramSvg(StepsHistogram(path));
        const std::string title = "Bootstrap R0 distribution of " + title_text;
        EXPECT_NE(svg.find("<title>" + title + "</title>"), std::string::npos)
            << svg.substr(0, 300);
        EXPECT_NE(svg.find(">" + title + "</text>"), std::string::npos);
    }
}

TEST(RateHistogramSvg, TheNotesBoxHoldsTheLongestNote) {
    const RateHistogram histogram = StepsHistogram();
    const std::vector<SvgRectangle> all = Rectangles(RateHistogramSvg(histogram));
    const SvgRectangle& box = all.back();
    double longest = 0;
    for (const std::string& note : histogram.notes) {
        longest = std::max(longest, SansTextWidth(note, 15));
    }
    // 10 pixels on either side of the text, 8 from the frame's right edge.
    EXPECT_GE(box.width, longest + 20);
    EXPECT_LT(box.width, longest + 21);
    EXPECT_NEAR(box.x + box.width, 922, 2e-3);
    EXPECT_NEAR(box.height, 19.0 * static_cast<double>(histogram.notes.size()) + 12, 2e-3);
}

TEST(RateHistogramSvg, AFileWithoutLifeTablesHasAFrameAndItsNotes) {
    const RateHistogram histogram =
        MakeRateHistogram(RateDistribution(RecordsOf({}), Rate::kR0), 5, {1, 0, 0}, "x");
    const std::string svg = RateHistogramSvg(histogram);
    EXPECT_EQ(Rectangles(svg).size(), 2u);  // the background and the notes' box
    EXPECT_NE(svg.find(">The file holds no bootstrap life table.</text>"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(RateHistogramSvg, APictureThatCannotBeWrittenIsAnError) {
    testing::TempDir dir;
    const std::string missing = (dir.path() / "no such folder" / "p.svg").string();
    EXPECT_THROW(WriteRateHistogramSvg(StepsHistogram(), missing), ReportWriteError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no such folder"));

    const std::string written = (dir.path() / "p.svg").string();
    WriteRateHistogramSvg(StepsHistogram(), written);
    EXPECT_EQ(testing::ReadFile(written), RateHistogramSvg(StepsHistogram()));
}

}  // namespace
}  // namespace korvex::plot
