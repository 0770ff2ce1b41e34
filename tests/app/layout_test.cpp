// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout, fonts, colours, texts and start-up state.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/colours.h"
#include "app/main_window_layout.h"
#include "app/qt_text.h"
#include "app/quotations.h"
#include "qt_test_support.h"

namespace korvex::app::testing {
namespace {

QRect Pixels(int left, int top, int width, int height) {
    // Converts a twip rectangle to pixels at 15 twips a pixel, truncating each value by integer
    // division. For example, Label12 at (120, 120, 7815, 1335) becomes (8, 8, 521, 89).
    return {left / 15, top / 15, width / 15, height / 15};
}

// The main window's elements. Columns: layout name (the Qt object name), container,
// position in twips (left, top, width, height).
struct Placed {
    // One design entry: the widget's object name, its parent's object name, and its rectangle in
    // twips relative to that parent.
    const char* name = nullptr;
    const char* container = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Rectangles are relative to their container, so the labels under Frame3 and Frame2 are placed
// inside those boxes, not in the window. Form1 is the window itself.
const Placed kPlaced[] = {
    {"Label12", "Form1", 120, 120, 7815, 1335},   {"Frame4", "Form1", 120, 2040, 7815, 2775},
    {"Frame1", "Form1", 120, 4920, 7815, 3255},   {"Frame5", "Form1", 120, 8280, 5775, 3300},
    {"Frame6", "Form1", 6000, 8280, 5055, 3300},  {"Frame3", "Form1", 8040, 120, 9375, 8085},
    {"Label13", "Frame3", 120, 240, 9135, 855},   {"Label4", "Frame3", 120, 7200, 9135, 735},
    {"Label14", "Frame3", 120, 1200, 9135, 5895}, {"Label2", "Frame3", 240, 1200, 8700, 6375},
    {"Frame2", "Form1", 11160, 8760, 6255, 2820}, {"Label6", "Frame2", 120, 300, 3735, 615},
    {"Label15", "Form1", 11160, 8280, 6255, 450}, {"txtDatafile", "Form1", 120, 11640, 17295, 495},
};

QWidget* Element(const MainWindow& window, const std::string& name) {
    // The lookup is chosen by name prefix: "Frame" names are group boxes, "txt" names are line
    // edits, and all others are labels. A name with the wrong prefix yields nullptr, which the
    // caller's ASSERT_NE catches.
    if (name.starts_with("Frame")) return window.frame(name);
    if (name.starts_with("txt")) return window.textBox(name);
    return window.label(name);
}

TEST(MainWindowLayout, WindowTitleAndClientArea) {
    Windows windows;
    EXPECT_EQ(windows.main_window->windowTitle(),
              "Life table is the key to population ecology, pest management, and biological "
              "control");
    // 17535 / 15 = 1169 and 12240 / 15 = 816.
    EXPECT_EQ(windows.main_window->size(), QSize(1169, 816));  // 17535 x 12240 twips
}

TEST(MainWindowLayout, EveryElementAtItsPositionInItsContainer) {
    Windows windows;
    for (const Placed& placed : kPlaced) {
        SCOPED_TRACE(placed.name);
        QWidget* widget = Element(*windows.main_window, placed.name);
        ASSERT_NE(widget, nullptr);
        // geometry() is relative to the parent widget, which matches the design's
        // container-relative twips.
        EXPECT_EQ(widget->geometry(), Pixels(placed.left, placed.top, placed.width, placed.height));
        // The container is matched by object name, so a widget placed at the right spot under the
        // wrong parent still fails.
        const QString container = widget->parentWidget()->objectName();
        EXPECT_EQ(container, QString::fromLatin1(placed.container));
    }
}

// Columns: the box's layout name, its title.
TEST(MainWindowLayout, BoxTitles) {
    // Frame6 is the only box whose title is empty.
    const std::pair<const char*, const char*> titles[] = {
        {"Frame4", "Main procedures"},
        {"Frame1", "Main figures"},
        {"Frame5", "Population parameters"},
        {"Frame6", ""},
        {"Frame3", "Graph"},
        {"Frame2", "Author"},
    };
    Windows windows;
    for (const auto& [name, title] : titles) {
        SCOPED_TRACE(name);
        const QGroupBox* box = windows.main_window->frame(name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), title);
    }
}

// A name the window lacks is a mistake of the test: the lookup answers
// nullptr instead of throwing, also for a widget of another kind.
TEST(MainWindowLayout, LookupOfANameTheWindowLacksGivesNull) {
    Windows windows;
    const MainWindow& window = *windows.main_window;
    EXPECT_EQ(window.button("NoSuchButton"), nullptr);
    EXPECT_EQ(window.frame("NoSuchBox"), nullptr);
    EXPECT_EQ(window.label("NoSuchLabel"), nullptr);
    EXPECT_EQ(window.textBox("NoSuchTextBox"), nullptr);
    // These four names exist in the window but belong to a widget of a different kind; a lookup of
    // the wrong kind must still return nullptr.
    EXPECT_EQ(window.button(kTitleLabelName), nullptr);
    EXPECT_EQ(window.label(kGraphBoxName), nullptr);
    EXPECT_EQ(window.frame(kDataFilePathBoxName), nullptr);
    EXPECT_EQ(window.textBox(kClockLabelName), nullptr);
}

TEST(MainWindowLayout, TitleAfterStartUp) {
    Windows windows;
    QLabel* title = windows.main_window->label(kTitleLabelName);
    EXPECT_EQ(title->text(), "Korvex (1 million-A5)");
    EXPECT_EQ(BackgroundColour(title), QColor(0, 0, 255));
    EXPECT_EQ(TextColour(title), QColor(255, 255, 0));
    EXPECT_EQ(title->font().family(), "Century");
    // 24 points at 96 dpi is 24 × 96 / 72 = 32 pixels.
    EXPECT_EQ(title->font().pixelSize(), 32);  // 24 points
    EXPECT_TRUE(title->font().bold());
}

TEST(MainWindowLayout, CenturyAndTimesNewRomanMapToFreeFontsAndTheTitleFits) {
    Windows windows;
    QLabel* title = windows.main_window->label(kTitleLabelName);
    // The font keeps the requested family, "Century", while QFontInfo reports the font actually
    // matched, which must start with "C059". The title must then fit within the label's width and
    // height in that matched font.
    EXPECT_TRUE(QFontInfo(title->font()).family().startsWith("C059"))
        << QFontInfo(title->font()).family().toStdString();
    EXPECT_TRUE(QFontInfo(windows.main_window->label(kGreetingLabelName)->font())
                    .family()
                    .startsWith("Liberation Serif"));
    const QFontMetrics metrics(title->font());
    EXPECT_LT(metrics.horizontalAdvance(title->text()), title->width());
    EXPECT_LT(metrics.height(), title->height());
}

// Fonts and colours of the labels as design and start-up leave them.
// Columns: label, pixel size (points at 96 dpi), bold, background, text.
struct Styled {
    // The expected style of one label. An invalid QColor in back or fore means that colour is not
    // checked.
    std::string_view name{};
    int pixels = 0;
    bool bold = false;
    QColor back{};
    QColor fore{};
};

TEST(MainWindowLayout, LabelFontsAndColours) {
    Windows windows;
    // Pixel sizes are points × 96 / 72, rounded. For example, 27.75 points gives 37, 36 gives 48
    // and 15.75 gives 21, while 14 points gives 18.67, which becomes 19.
    const Styled styled[] = {
        {kGreetingLabelName, 37, true, QColor(255, 255, 0), QColor(0, 0, 255)},     // 27.75 pt
        {kQuotationLabelName, 19, true, QColor(0, 0, 255), QColor(255, 255, 255)},  // 14.25 pt
        {kOptionListName, 19, false, QColor(255, 255, 0), QColor(0, 0, 0)},         // 14 pt
        {kProgressLabelName, 48, true, QColor(255, 0, 255), QColor(255, 0, 0)},     // 36 pt
        {kClockLabelName, 19, false, QColor(255, 255, 0), QColor()},                // 14.25 pt
        {kNoticeLabelName, 21, true, QColor(), QColor()},                           // 15.75 pt
    };
    for (const Styled& s : styled) {
        SCOPED_TRACE(s.name);
        QLabel* label = windows.main_window->label(s.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().family(), "Times New Roman");
        EXPECT_EQ(label->font().pixelSize(), s.pixels);
        EXPECT_EQ(label->font().bold(), s.bold);
        // The clock label's text colour and both of the notice label's colours are left invalid,
        // so these checks skip them.
        if (s.back.isValid()) {
            EXPECT_EQ(BackgroundColour(label), s.back);
        }
        if (s.fore.isValid()) {
            EXPECT_EQ(TextColour(label), s.fore);
        }
    }
    EXPECT_EQ(windows.main_window->label(kClockLabelName)->toolTip(), "Introduction");
}

TEST(MainWindowLayout, TextsAtStart) {
    Windows windows;
    EXPECT_EQ(windows.main_window->label(kGreetingLabelName)->text(), "How do you do?");
    EXPECT_EQ(windows.main_window->label(kProgressLabelName)->text(),
              "Bootstrap is running. Please wait!");
    EXPECT_EQ(windows.main_window->label(kNoticeLabelName)->text(),
              "Problems with female age-specific life tables");
    // The data file path box starts empty; an A5 run fills it with the chosen file.
    EXPECT_EQ(windows.main_window->textBox(kDataFilePathBoxName)->text(), "");
}

TEST(MainWindowLayout, StartUpShowsThePictureInFrontAndHidesTheLabels) {
    Windows windows;
    windows.main_window->show();
    MainWindow& window = *windows.main_window;
    QLabel* image = window.label(kStartUpPictureName);
    EXPECT_TRUE(image->isVisible());
    EXPECT_FALSE(window.label(kProgressLabelName)->isVisible());
    EXPECT_FALSE(window.label(kQuotationLabelName)->isVisible());
    EXPECT_FALSE(window.label(kOptionListName)->isVisible());
    EXPECT_TRUE(window.startUpPictureShowing());
    // The start time is read from the test clock, so it equals the clock's current value when the
    // window is built.
    EXPECT_EQ(window.startTime(), windows.clock.now());
    // top = (8085 - 6210) / 2 + 400 = 1337.5 twips, left = (9375 - 8745) / 2 = 315.
    EXPECT_EQ(image->geometry(), QRect(21, 89, 583, 414));
    EXPECT_EQ(image->pixmap().size(), QSize(583, 414));
    const QObjectList& siblings = window.frame(kGraphBoxName)->children();
    // The last child is drawn on top, so the picture covers any labels that share its place in the
    // Graph box.
    EXPECT_EQ(siblings.back(), image);  // in front
}

TEST(MainWindowLayout, PopulationParameterPictureAndTextBoxes) {
    Windows windows;
    QLabel* picture = windows.main_window->label(kParameterPictureName);
    const QGroupBox* parameters = windows.main_window->frame(kParametersBoxName);
    EXPECT_EQ(picture->pixmap().size(), QSize(268, 181));
    EXPECT_EQ(picture->parentWidget(), parameters);
    const char* boxes[] = {"txtCohortsize", "txtMeanfecundity", "txtNetreproductiverate",
                           "txtFiniteRate", "txtIntrinsicrate", "txtMeangenerationtime"};
    // Starting at −1 lets the first box pass. Each later box must lie strictly lower than the one
    // before, at or to the right of the picture's right edge, and wholly inside the parameters
    // box.
    int previous_top = -1;
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        QLineEdit* box = windows.main_window->textBox(name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), parameters);
        EXPECT_EQ(box->text(), "");
        EXPECT_GT(box->y(), previous_top);
        EXPECT_GE(box->x(), picture->geometry().right());
        EXPECT_TRUE(parameters->rect().contains(box->geometry()));
        previous_top = box->y();
    }
}

TEST(MainWindowLayout, TimersRunFromStartUp) {
    Windows windows;
    // Intervals are in milliseconds: the clock ticks every 500 ms and the notice every 10 s. Both
    // timers are running before the window is even shown.
    EXPECT_EQ(windows.main_window->clockTimer()->interval(), 500);
    EXPECT_TRUE(windows.main_window->clockTimer()->isActive());
    EXPECT_EQ(windows.main_window->noticeTimer()->interval(), 10000);
    EXPECT_TRUE(windows.main_window->noticeTimer()->isActive());
}

TEST(MainWindowLayout, OptionListIsEntry53) {
    Windows windows;
    // The first line starts with one space and every later line with two. Each line ends in a
    // newline, so the text must match byte for byte.
    const std::string expected =
        " A. Life table analysis (individual-reared data): A1, A2, A3.\n"
        "  A4: Sort bootstrap life tables and multinomial theorem.\n"
        "  B: Life table analysis (group-reared data).\n"
        "  C: PT (1 by 1): Paired bootstrap test (Selecting data file 1 by 1.).\n"
        "  D: Match preadult and adult life table data.\n"
        "  E: Life table with offspring sex ratio dependent on female age.\n"
        "  F: Group a few consecutive stages to a single stage.\n"
        "  G: General bootstrap: Estimate SE of any data using bootstrap technique.\n"
        "  H: Harvest system (for data with rearing cost only).\n"
        "  I: Calculate contribution of different reproductive types.\n"
        "  J: Calculate ratio of two bootstrap results (e.g., hatch rate).\n"
        "  K: Change the time unit of life table data to x time units.\n"
        "  L: Read, sort and count bootstrap results.\n"
        "  M: Count bootstrap life tables (It takes extreme long time).\n"
        "  N: Sort bootstrap results and normality test.\n"
        "  O: Add overwinter time to adults of matched life table.\n"
        "  P: Write specific bootstrap life table.\n"
        "  Q: Cartesian paired test.\n";
    EXPECT_EQ(OptionListText(), expected);
    const QuotationTable& table = windows.main_window->quotationTable();
    // The quotation table's entry 53 holds the same text, and the option list label shows it
    // unchanged.
    EXPECT_EQ(table[53], expected);
    EXPECT_EQ(windows.main_window->label(kOptionListName)->text().toStdString(), expected);
}

TEST(MainWindowLayout, QuotationTableHolds28QuotationsAndTheOptionList) {
    const QuotationTable table = BuildQuotationTable();
    // The table has 61 entries: indexes 0 to 27 hold quotations, 53 holds the option list, and
    // every other entry is empty.
    ASSERT_EQ(table.size(), 61u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < 28 || i == 53) {
            EXPECT_FALSE(table[i].empty());
        } else {
            EXPECT_TRUE(table[i].empty());
        }
    }
}

// Columns: day of the month at start-up, the entry the quotation label shows (-1: none).
TEST(MainWindowLayout, QuotationOfTheDay) {
    // Each window is built with the clock set to 9:00 on the given day. Days 1 to 27 show the
    // entry with that number, and days 28 to 31 leave the label empty.
    const std::pair<int, int> days[] = {{1, 1},   {2, 2},   {12, 12}, {27, 27},
                                        {28, -1}, {29, -1}, {30, -1}, {31, -1}};
    const QuotationTable table = BuildQuotationTable();
    for (const auto& [day, entry] : days) {
        SCOPED_TRACE(day);
        Windows windows(LocalTime(2024, 1, day, 9, 0, 0));
        const std::string shown =
            windows.main_window->label(kQuotationLabelName)->text().toStdString();
        if (entry < 0) {
            EXPECT_EQ(shown, "");
        } else {
            EXPECT_EQ(shown, table[static_cast<std::size_t>(entry)]);
            // Day n shows entry n, so entry 0 never appears through this path.
            EXPECT_NE(shown, table[0]);
        }
    }
}

TEST(MainWindowLayout, EveryQuotationFitsTheQuotationLabel) {
    Windows windows;
    QLabel* label = windows.main_window->label(kQuotationLabelName);
    const QFontMetrics metrics(label->font());
    for (const auto quotation : QuotationsOfTheDay()) {
        const QString text = ToQString(quotation);
        SCOPED_TRACE(text.toStdString());
        // size() counts bytes of the stored text, and no quotation may exceed 120 of them.
        EXPECT_LE(quotation.size(), 120u);
        // The text is measured word-wrapped and centred at the label's width, in a box 1000 pixels
        // tall so the height is not clipped; the wrapped height must then fit the label.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                  Qt::TextWordWrap | Qt::AlignCenter, text);
        EXPECT_LE(needed.height(), label->height());
    }
}

}  // namespace
}  // namespace korvex::app::testing
