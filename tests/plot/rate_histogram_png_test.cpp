// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG picture of Linux builds: the SVG drawn with Qt offscreen, so that
// both pictures show the same bars, colours and texts.

#include "plot/rate_histogram_png.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QSvgRenderer>
#include <filesystem>

#include "common/errors.h"
#include "plot/plot_records.h"
#include "plot/rate_histogram_svg.h"
#include "plot/sans_text_width.h"
#include "support/test_files.h"

namespace korvex::plot {
namespace {

RateHistogram StepsHistogram() {
    const RecordSet records = RecordsOf(Steps({{1, 2}, {2, 5}, {3, 9}, {4, 4}, {12, 1}}, 4));
    return MakeRateHistogram(RateDistribution(records, Rate::kR0), 4, {0.75, 9, 8.0625},
                             "/data/cohort4.txt");
}

TEST(RateHistogramPng, BothPicturesAreDrawnOffscreenAndShowTheSame) {
    const DrawingApplication drawing;
    const RateHistogram histogram = StepsHistogram();
    testing::TempDir dir;
    const std::string svg = (dir.path() / "p.svg").string();
    const std::string png = (dir.path() / "p.png").string();
    WriteRateHistogramPictures(histogram, svg, png);

    const std::string svg_text = testing::ReadFile(svg);
    EXPECT_EQ(svg_text, RateHistogramSvg(histogram));
    QSvgRenderer renderer(QByteArray::fromStdString(svg_text));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, kPictureWidth, kPictureHeight));

    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(kPictureWidth, kPictureHeight));
    // Pixels inside the frame, by what the SVG puts there: the bars of 2 and
    // 3 (marked for 0.75 = 3/4) offspring over n = 4, the empty room above
    // them and the dashed line's colour where it crosses the empty room.
    const auto x_of = [&](double r0) {
        const double low = histogram.bins.front().low;
        const double high = histogram.bins.back().high;
        return static_cast<int>(90 + (r0 - low) / (high - low) * 840);
    };
    const int near_floor = 520;
    EXPECT_EQ(image.pixelColor(x_of(0.5), near_floor), QColor(120, 160, 205));
    EXPECT_EQ(image.pixelColor(x_of(0.75) - 8, near_floor), QColor(240, 160, 60));
    EXPECT_EQ(image.pixelColor(5, 595), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(x_of(2.0), 300), QColor(Qt::white));
    // Qt reads the SVG's list of fonts as one name: it stands for the first.
    const QFont listed(QString::fromUtf8(kSvgFontFamilies.data(),
                                         static_cast<qsizetype>(kSvgFontFamilies.size())));
    if (QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family() == "Liberation Sans") {
        EXPECT_EQ(QFontInfo(listed).family(), QStringLiteral("Liberation Sans"));
    }
    // The title is drawn: dark pixels across the middle of its line.
    int dark = 0;
    for (int x = 200; x < 760; ++x) dark += image.pixelColor(x, 28).lightness() < 128 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

TEST(RateHistogramPng, BothPicturesAreDrawnOffscreenAndReadBack) {
    const DrawingApplication drawing;
    const RecordSet records = RecordsOf(Steps({{1, 2}, {2, 5}, {3, 9}, {4, 4}, {12, 1}}, 4));
    const RateHistogram histogram = MakeRateHistogram(RateDistribution(records, Rate::kR0), 4,
                                                      {0.75, 9, 8.0625}, "/data/cohort4.txt");
    testing::TempDir dir;
    const std::string svg = (dir.path() / "p.svg").string();
    const std::string png = (dir.path() / "p.png").string();
    WriteRateHistogramPictures(histogram, svg, png);

    const std::string svg_text = testing::ReadFile(svg);
    EXPECT_NE(svg_text.find("<title>Bootstrap R0 distribution of cohort4.txt</title>"),
              std::string::npos);
    for (const std::string& note : histogram.notes) {
        EXPECT_NE(svg_text.find(note), std::string::npos) << note;
    }
    QSvgRenderer renderer(QByteArray::fromStdString(svg_text));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, kPictureWidth, kPictureHeight));

    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kPictureWidth, kPictureHeight));
}

TEST(RateHistogramPng, APictureThatCannotBeWrittenIsAnError) {
    const DrawingApplication drawing;
    const RecordSet records = RecordsOf({1, 2});
    const RateHistogram histogram =
        MakeRateHistogram(RateDistribution(records, Rate::kR0), 1, {1, 1, 1}, "x");
    testing::TempDir dir;
    const std::string missing = (dir.path() / "no such folder" / "p").string();
    EXPECT_THROW(WriteRateHistogramPictures(histogram, missing + ".svg", missing + ".png"),
                 ReportWriteError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no such folder"));
}

TEST(SansTextWidth, AgreesWithTheFontItself) {
    // The notes' box of the SVG is as wide as these widths say; Qt measures
    // with the font file (fonts-liberation).
    const DrawingApplication drawing;
    QFont font(QStringLiteral("Liberation Sans"));
    if (QFontInfo(font).family() != QStringLiteral("Liberation Sans")) {
        GTEST_SKIP() << "Liberation Sans is not installed";
    }
    font.setPixelSize(150);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    const char* const kTexts[] = {
        "Specific R0 = 2.25",
        "Observed count = 16",
        "Expected count (H) = 29.5848356103554",
        "The specific R0 lies beyond the R0s of the file.",
        " !\"#$%&'()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
    };
    for (const char* text : kTexts) {
        EXPECT_NEAR(SansTextWidth(text, 150), metrics.horizontalAdvance(QString::fromUtf8(text)),
                    0.5)
            << text;
    }
    EXPECT_NEAR(kSansAscent * 150, metrics.ascent(), 0.5);
    EXPECT_NEAR(kSansDescent * 150, metrics.descent(), 0.5);
}

}  // namespace
}  // namespace korvex::plot
