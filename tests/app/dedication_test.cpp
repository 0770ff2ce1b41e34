// SPDX-License-Identifier: GPL-3.0-or-later
// The dedication window, and the main window's closing.

#include "app/dedication.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/colours.h"
#include "app/qt_text.h"
#include "qt_test_support.h"

namespace korvex::app::testing {
namespace {

// Columns: r, quotation number.
TEST(Dedication, Thresholds) {
    // Each pair is a draw r and the quotation number DedicationNumber must give for it. The values
    // just below and exactly at 0.15, 0.3 and 0.8 pin every threshold as belonging to the higher
    // band, so 0.149999 still gives 1 while 0.15 gives 2.
    const std::pair<double, int> cases[] = {
        {0.0, 1}, {0.149999, 1}, {0.15, 2},     {0.2, 2}, {0.299999, 2},
        {0.3, 3}, {0.5, 3},      {0.799999, 3}, {0.8, 4}, {0.999999, 4},
    };
    for (const auto& [r, number] : cases) {
        // Streaming r names the failing draw when a case breaks.
        EXPECT_EQ(DedicationNumber(r), number) << r;
    }
}

TEST(Dedication, DrawIsAFunctionOfTheSecondAndFallsInZeroToOne) {
    std::set<int> numbers;
    // Each second of a minute must give a draw in [0, 1), and a second call with the same second
    // must give the same value, so the draw depends on the second alone.
    for (int second = 0; second < 60; ++second) {
        const double r = DedicationDraw(second);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        EXPECT_EQ(r, DedicationDraw(second));
        numbers.insert(DedicationNumber(r));
    }
    // Collecting the numbers over all 60 seconds shows that each of the four bands is reached by
    // some second.
    EXPECT_EQ(numbers.size(), 4u);  // every quotation can come up
}

TEST(Dedication, FourQuotationsThatFitTheButton) {
    // The end callback ignores its code, so building the window here cannot end anything.
    ProgramEnd program_end{[](int) {}};
    DedicationWindow dedication(program_end, [] { return Clock::now(); });
    const QPushButton* button = dedication.quotationButton();
    // Widths come from the button's own font; each quotation must be narrower than the button by
    // more than 8 pixels.
    const QFontMetrics metrics(button->font());
    ASSERT_EQ(DedicationQuotations().size(), 4u);
    for (const auto quotation : DedicationQuotations()) {
        const QString text = ToQString(quotation);
        EXPECT_LT(metrics.horizontalAdvance(text), button->width() - 8) << text.toStdString();
    }
    // Until showDedication runs, the button carries the first quotation.
    EXPECT_EQ(button->text().toStdString(), DedicationQuotations()[0]);  // before it shows
}

TEST(Dedication, WindowDesign) {
    ProgramEnd program_end{[](int) {}};
    TestClock clock;
    DedicationWindow dedication(program_end, clock.function());
    EXPECT_EQ(dedication.windowTitle(), "Dedication");
    // At 15 twips a pixel, 11865 / 15 = 791 and 8130 / 15 = 542.
    EXPECT_EQ(dedication.size(), QSize(791, 542));  // 11865 x 8130 twips
    EXPECT_EQ(BackgroundColour(&dedication), QColor(255, 255, 255));
    EXPECT_EQ(dedication.picture()->pixmap().size(), QSize(747, 459));
    EXPECT_EQ(dedication.quotationButton()->palette().color(QPalette::Button), QColor(255, 255, 0));
    // 14.25 points at 96 dpi is 14.25 × 96 / 72 = 19 pixels.
    EXPECT_EQ(dedication.quotationButton()->font().pixelSize(), 19);  // 14.25 points
}

TEST(Dedication, PlacementCentresAndKeepsTheButtonBelowThePicture) {
    // Without a window manager the outer size is the client area.
    const DedicationPlacement placement = PlaceDedication(11865, 8130);
    // Picture and button are centred across the width: (11865 − 11235) / 2 = 315 and (11865 −
    // 11415) / 2 = 225. The button sits 200 twips below the picture: 283 + 7000 + 200 = 7483.
    EXPECT_EQ(placement.picture, (TwipRect{315, 283, 11235, 7000}));
    EXPECT_EQ(placement.button, (TwipRect{225, 7483, 11415, 495}));
    // With a title bar and borders.
    const DedicationPlacement framed = PlaceDedication(11985, 8640);
    EXPECT_EQ(framed.picture.top, 410);
    // The same centring on the wider frame gives (11985 − 11235) / 2 = 375 for the picture and
    // (11985 − 11415) / 2 = 285 for the button.
    EXPECT_EQ(framed.picture.left, 375);
    EXPECT_EQ(framed.button.top, 410 + 7000 + 200);
    EXPECT_EQ(framed.button.left, 285);
}

TEST(Dedication, QuotationChosenBySecondOfTheMinute) {
    for (int second : {0, 7, 30, 59}) {
        SCOPED_TRACE(second);
        ProgramEnd program_end{[](int) {}};
        TestClock clock;
        // The expected number is taken from DedicationDraw of the same second, so the choice is
        // tied to the clock's second and not to a fixed table.
        clock.Set(LocalTime(2024, 5, 12, 10, 20, second, 400));
        DedicationWindow dedication(program_end, clock.function());
        dedication.showDedication();
        const int number = DedicationNumber(DedicationDraw(second));
        EXPECT_EQ(dedication.quotationNumber(), number);
        EXPECT_EQ(dedication.quotationButton()->text().toStdString(),
                  DedicationQuotations()[static_cast<std::size_t>(number - 1)]);
        EXPECT_TRUE(dedication.isVisible());
    }
}

TEST(Dedication, ClosingTheMainWindowOpensTheDedicationWindow) {
    Windows windows;
    windows.main_window->show();
    EXPECT_FALSE(windows.dedication.isVisible());
    EXPECT_TRUE(windows.main_window->close());
    EXPECT_FALSE(windows.main_window->isVisible());
    EXPECT_TRUE(windows.dedication.isVisible());
    // The Windows helper collects the codes passed to the program end; closing the main window
    // hides it and shows the dedication window, but records no code.
    EXPECT_TRUE(windows.end_codes.empty());  // the program goes on
}

TEST(Dedication, DestroyingTheMainWindowOpensTheDedicationWindowToo) {
    Windows windows;
    windows.main_window->show();
    // Destroying the main window sends it no close event, yet the dedication window must still
    // appear.
    windows.main_window.reset();  // without closing it first
    EXPECT_TRUE(windows.dedication.isVisible());
}

TEST(Dedication, ItsButtonEndsTheProgram) {
    Windows windows;
    windows.main_window->close();
    // With the main window already closed, one click on the quotation button records exactly one
    // end code, 0.
    QTest::mouseClick(windows.dedication.quotationButton(), Qt::LeftButton);
    EXPECT_EQ(windows.end_codes, std::vector<int>{0});
}

TEST(Dedication, ClosingItEndsTheProgram) {
    Windows windows;
    windows.main_window->close();
    // Closing the dedication window ends the program the same way, with the single code 0.
    windows.dedication.close();
    EXPECT_EQ(windows.end_codes, std::vector<int>{0});
}

}  // namespace
}  // namespace korvex::app::testing
