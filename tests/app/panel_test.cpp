// SPDX-License-Identifier: GPL-3.0-or-later
// The 82 buttons, their start state and the all-enabled state.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <set>

#include "app/button_panel.h"
#include "app/colours.h"
#include "app/main_window_layout.h"
#include "qt_test_support.h"

namespace korvex::app::testing {
namespace {

// The panel in reading order. Columns: layout name, text (trailing blanks
// kept), container's layout name, enabled at design (false where the design
// marks "off").
struct Expected {
    // One button's design: object name, exact caption, parent box's object name, and whether the
    // button itself is enabled at design time.
    const char* name = nullptr;
    const char* text = nullptr;
    const char* box = nullptr;
    bool enabled = true;
};
// Captions keep their trailing blanks because button->text() is compared exactly. The order of the
// table is the order PanelButtons must give.
const Expected kExpected[] = {
    {"Command21", "J", "Form1", true},
    {"cmdSplitStage", "S", "Form1", true},
    {"cmdReduceReprodPeriod", "-R", "Form1", true},
    {"Command2", "M", "Form1", true},
    {"cmdMultiCompCI", "P", "Form1", true},
    {"cmdCountBootIndNr", "R", "Form1", true},
    {"cmdCreateLectureFile", "CF", "Form1", true},
    {"cmdSplit", "S", "Form1", true},
    {"cmdReadDataA1", "A1. Read data ", "Frame4", true},
    {"cmdBasicRunA2", "A2. Basic Run ", "Frame4", true},
    {"cmdBootstrap", "A3. Bootstrap  ", "Frame4", false},
    {"cmdSortAndCountLT", "A4. Sort LT      ", "Frame4", false},
    {"cmdReadNandF", "B. Read N, F   ", "Frame4", true},
    {"cmdPairedBootTest", "C. Paired BT     ", "Frame4", true},
    {"cmdMatchedLifeTable", "D. Boot. match ", "Frame4", true},
    {"FMNmatrices", "E. 3D life table  ", "Frame4", false},
    {"Command28", "F. Grouping       ", "Frame4", true},
    {"cmdGeneralBootstrap", "G. Gen. boot      ", "Frame4", true},
    {"cmdHarvest", "H. Harvest      ", "Frame4", false},
    {"ContributionPartition", "I. Contribution", "Frame4", false},
    {"cmdCalculateRatio", "J. Cal. ratio     ", "Frame4", true},
    {"Command44", "K. 1t to xt        ", "Frame4", true},
    {"cmdSortandCount", "L. Sort+count  ", "Frame4", true},
    {"cmdCountBootLifeTable", "M. Count LT    ", "Frame4", false},
    {"cmdGeneralNormalTest", "N. Sort, norm.  ", "Frame4", true},
    {"cmdAddDuration", "O. + overwinter", "Frame4", true},
    {"cmdWriteSpeLifeTable", "P. Spec. boot   ", "Frame4", false},
    {"cmdCartesianDifference", "Q. CartesianPT", "Frame4", true},
    {"Command16", "s(x,j)", "Frame1", true},
    {"Command13", "g(x,j)", "Frame1", true},
    {"Command14", "d(x,j)", "Frame1", true},
    {"Command15", "f(x,j)", "Frame1", true},
    {"Command12", "c(x,j)", "Frame1", true},
    {"Command20", "v(x,j)", "Frame1", true},
    {"cmdCxj", "c(x,j)", "Frame1", true},
    {"cmdFr", "", "Frame1", true},
    {"Command29", "", "Frame1", true},
    {"Command22", "q(x,j)", "Frame1", true},
    {"Command5", "m(x)", "Frame1", true},
    {"Command3", "l(x)", "Frame1", true},
    {"Command7", "l(x)m(x)", "Frame1", true},
    {"Command17", "p(x,j)", "Frame1", true},
    {"Command6", "v(x)", "Frame1", true},
    {"cmdCurtailedR", "", "Frame1", false},
    {"cmdCumuR0", "Cumu. Ro(x)", "Frame1", true},
    {"Command32", "Stage mort.", "Frame1", true},
    {"Command10", "e(x)", "Frame1", true},
    {"cmdmxlxmx", "m(x), l(x)m(x)", "Frame1", true},
    {"Command31", "F(x,j)*y", "Frame1", true},
    {"cmdShowFRegressOnLong", "Fecund vs L  ", "Frame1", false},
    {"Command34", "Survive stage x", "Frame1", true},
    {"Command33", "Surv. to stage x", "Frame1", true},
    {"Command35", "Stage s(x)", "Frame1", true},
    {"cmdShowFvsAdultLong", "Fecund vs AL", "Frame1", false},
    {"cmdShowTailedR", "Tail. r", "Frame1", false},
    {"cmdShowTailedRo", "Tail. Ro", "Frame1", false},
    {"Command9", "Curtailed LT", "Frame1", true},
    {"cmdLewontin", "Lewontin", "Frame1", true},
    {"cmdFvsConsume", "Fecund vs. C ", "Frame1", false},
    {"Command18", "SASD", "Frame1", true},
    {"Command19", "SAD", "Frame1", true},
    {"Command37", "SSD", "Frame1", true},
    {"cmdShowFemaleFecundExpectancy", "Exp. fecundity", "Frame1", false},
    {"Command42", "Quiz", "Frame1", false},
    {"cmdFecundityVsOvidays", "Fecund vs Od", "Frame1", false},
    {"cmdBootLx", "Boot. lx range", "Frame6", false},
    {"cmdBootMx", "Boot. mx  range", "Frame6", false},
    {"cmdAddDurationToStage", "Add time to imma.", "Frame6", false},
    {"cmdAddStage", "Add stage+dura.", "Frame6", false},
    {"Command36", "Adult age m(x)", "Frame6", false},
    {"Command38", "Adult age l(x)", "Frame6", false},
    {"Command39", "PreA+adult m(x)", "Frame6", false},
    {"Command40", "PreA+adult l(x)", "Frame6", false},
    {"showBootandJackResult", "Boot result", "Frame6", false},
    {"Command26", "Quiz", "Frame6", true},
    {"Command25", "Main Ref", "Frame6", true},
    {"Command11", "P", "Frame6", true},
    {"Command4", "L", "Frame6", false},
    {"cmdShowCumuFreqinProbit", "Normality test", "Frame6", false},
    {"cmdCalMNCforSpecR0", "A5", "Frame6", true},
    {"Command27", "Results", "Frame6", false},
    {"Command1", "Quit", "Frame6", true},
};

// The eight buttons directly on Form1, above the boxes. At start only the one named
// kShownAtStartName is visible.
const char* const kTopRow[] = {
    "Command21",      "cmdSplitStage",     "cmdReduceReprodPeriod", "Command2",
    "cmdMultiCompCI", "cmdCountBootIndNr", "cmdCreateLectureFile",  "cmdSplit"};

// The row above the boxes: tooltips in the order of kTopRow.
const char* const kTopRowTooltips[] = {
    "Jackknife: Attention! Jackknife method generates biologically meaningless estimates.",
    "Split a stage into 2 stages",
    "Reduce the reproduction period",
    "Multinomial expansion",
    "Run paired bootstrap test (you have to combine all files)",
    "Show the freq. of bootstrap individuals (file no. 11)",
    "Create life table files for participants",
    "Split a regular life table data to immature and adult life table",
};

// A linear search over the eight top-row names.
bool IsTopRow(const std::string& name) {
    for (const char* top : kTopRow) {
        if (name == top) return true;
    }
    return false;
}

// The button's own enabled state, whatever its box says.
bool OwnEnabled(const QPushButton* button) {
    // isEnabled() is also false when a parent box is disabled. Qt sets WA_ForceDisabled only when
    // setEnabled(false) is called on the widget itself, so this reads the button's own flag.
    return !button->testAttribute(Qt::WA_ForceDisabled);
}

TEST(ButtonPanel, All82ButtonsWithNamesCaptionsAndBoxes) {
    // Both the test table and the program's PanelButtons must hold 82 buttons. index walks in step
    // with the table, so the order is checked as well as the count.
    ASSERT_EQ(std::size(kExpected), 82u);
    ASSERT_EQ(PanelButtons().size(), 82u);
    Windows windows;
    std::size_t index = 0;
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(PanelButtons()[index++].name, expected.name);  // reading order
        QPushButton* button = windows.main_window->button(expected.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(expected.text));
        EXPECT_EQ(button->parentWidget()->objectName(), QString::fromLatin1(expected.box));
    }
    // Box sizes: 8 above, 20, 37 and 17 in the boxes.
    std::map<std::string, int> per_box;
    // Counting by container must give 8 + 20 + 37 + 17 = 82.
    for (const Expected& expected : kExpected) ++per_box[expected.box];
    EXPECT_EQ(per_box["Form1"], 8);
    EXPECT_EQ(per_box["Frame4"], 20);
    EXPECT_EQ(per_box["Frame1"], 37);
    EXPECT_EQ(per_box["Frame6"], 17);
}

TEST(ButtonPanel, StartState) {
    Windows windows;
    windows.main_window->show();
    MainWindow& window = *windows.main_window;
    // The Main procedures box starts disabled, so every button in it reports isEnabled() false
    // even where its own flag is on.
    EXPECT_FALSE(window.frame(kMainProceduresBoxName)->isEnabled());
    EXPECT_TRUE(window.frame(kMainFiguresBoxName)->isEnabled());
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        QPushButton* button = window.button(expected.name);
        EXPECT_EQ(OwnEnabled(button), expected.enabled);
        // Every button outside the top row is visible; inside the top row only kShownAtStartName
        // is.
        const bool shown = !IsTopRow(expected.name) || expected.name == kShownAtStartName;
        EXPECT_EQ(button->isVisible(), shown);
        if (expected.box == kMainProceduresBoxName) {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    // The A5 button lies in Frame6, not in the disabled Main procedures box, so it can be clicked
    // from the start.
    EXPECT_TRUE(window.button(kA5ButtonName)->isEnabled());
}

TEST(ButtonPanel, ClickOnTheClockLabelEnablesAllButTheButtonShownAtStart) {
    Windows windows;
    windows.main_window->show();
    MainWindow& window = *windows.main_window;
    // Turning this button's own flag off before the click lets the test show that the click leaves
    // it off while turning every other button on.
    window.button(kShownAtStartName)->setEnabled(false);  // so that the exception shows
    QTest::mouseClick(window.label(kClockLabelName), Qt::LeftButton);
    EXPECT_TRUE(window.frame(kMainFiguresBoxName)->isEnabled());
    EXPECT_TRUE(window.frame(kMainProceduresBoxName)->isEnabled());
    EXPECT_TRUE(window.frame(kParametersBoxName)->isEnabled());
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        QPushButton* button = window.button(expected.name);
        const bool shown_at_start = expected.name == kShownAtStartName;
        // After the click, every button's own flag is on except kShownAtStartName's, and
        // visibility keeps its start-up rule.
        EXPECT_EQ(OwnEnabled(button), !shown_at_start);
        const bool shown = !IsTopRow(expected.name) || shown_at_start;
        EXPECT_EQ(button->isVisible(), shown);
    }
    // Both buttons are off at design time, and now both their own flags and their boxes let them
    // act.
    EXPECT_TRUE(window.button("cmdBootstrap")->isEnabled());  // "A3. Bootstrap  "
    EXPECT_TRUE(window.button("Command27")->isEnabled());     // "Results"
    // A second click changes nothing.
    QTest::mouseClick(window.label(kClockLabelName), Qt::LeftButton);
    // The second click must leave kShownAtStartName still off.
    EXPECT_FALSE(OwnEnabled(window.button(kShownAtStartName)));
}

TEST(ButtonPanel, OnlyA5Acts) {
    Windows windows;
    windows.main_window->show();
    MainWindow& window = *windows.main_window;
    // Nothing is queued on the answerer, so any box that opened would show up in seen().
    ModalAnswerer answerer;  // no box may open
    // A1 is clicked while its box is still disabled. The clock label then enables everything, and
    // every button except A5 is clicked, including the one captioned "Quit". No box opens, no end
    // code is recorded, the dedication window stays hidden and the start-up picture stays up.
    QTest::mouseClick(window.button("cmdReadDataA1"), Qt::LeftButton);
    QTest::mouseClick(window.label(kClockLabelName), Qt::LeftButton);
    for (const Expected& expected : kExpected) {
        if (expected.name == kA5ButtonName) continue;
        QTest::mouseClick(window.button(expected.name), Qt::LeftButton);
    }
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_TRUE(windows.end_codes.empty());
    EXPECT_TRUE(window.label(kStartUpPictureName)->isVisible());
    EXPECT_FALSE(windows.dedication.isVisible());
}

TEST(ButtonPanel, Tooltips) {
    Windows windows;
    // kTopRow and kTopRowTooltips are parallel arrays, matched by index.
    for (std::size_t i = 0; i < std::size(kTopRow); ++i) {
        EXPECT_EQ(windows.main_window->button(kTopRow[i])->toolTip(), kTopRowTooltips[i]);
    }
    // Pairs of a button name and its exact tooltip, for buttons outside the top row.
    const std::pair<const char*, const char*> telling[] = {
        {"cmdCalMNCforSpecR0", "Open File no. 11 and calculate MNC for specific Ro"},
        {"Command11", "Print this form"},
        {"Command4", "Large graph"},
        {"Command1", "Quit this program"},
        {"Command25", "Important references"},
        {"Command27", "Show analytical results in tables"},
    };
    for (const auto& [name, tooltip] : telling) {
        EXPECT_EQ(windows.main_window->button(name)->toolTip(), tooltip);
    }
}

TEST(ButtonPanel, A5Button) {
    Windows windows;
    QPushButton* a5 = windows.main_window->button(kA5ButtonName);
    // 2040 / 15 = 136, 2640 / 15 = 176 and 495 / 15 = 33.
    EXPECT_EQ(a5->geometry(), QRect(2040 / 15, 2640 / 15, 33, 33));  // 495 x 495 twips
    EXPECT_EQ(a5->palette().color(QPalette::Button), QColor(0, 255, 255));
    EXPECT_EQ(a5->font().family(), "Times New Roman");
    EXPECT_EQ(a5->font().pixelSize(), 19);  // 14.25 points
}

// Frame4's grid, filled column by column: columns at 120, 2040, 3960, 5880,
// rows at 360, 840, 1320, 1800, 2280 twips, each button 1815 x 375.
TEST(ButtonPanel, MainProceduresGrid) {
    // index counts only the Frame4 buttons, in table order. index / 5 gives the column and index %
    // 5 the row, so the seventh button, cmdMatchedLifeTable at index 6, lands in column 1, row 1:
    // QRect(136, 56, 121, 25). 1815 / 15 = 121 and 375 / 15 = 25.
    Windows windows;
    int index = 0;
    for (const Expected& expected : kExpected) {
        if (expected.box != kMainProceduresBoxName) continue;
        SCOPED_TRACE(expected.name);
        const int column = index / 5;
        const int row = index % 5;
        const int lefts[] = {120, 2040, 3960, 5880};
        const int tops[] = {360, 840, 1320, 1800, 2280};
        EXPECT_EQ(windows.main_window->button(expected.name)->geometry(),
                  QRect(lefts[column] / 15, tops[row] / 15, 121, 25));
        ++index;
    }
}

TEST(ButtonPanel, TopRowAndOurPositionsStayInTheirBoxesWithoutOverlap) {
    Windows windows;
    for (const char* name : kTopRow) {
        SCOPED_TRACE(name);
        // FindButton returns the design rectangle in twips. Each top-row button sits at top 1560
        // with height 375, and its width stays between 350 and 495.
        const ButtonDesign& design = FindButton(name);
        EXPECT_EQ(design.rect.top, 1560);
        EXPECT_EQ(design.rect.height, 375);
        EXPECT_GE(design.rect.width, 350);
        EXPECT_LE(design.rect.width, 495);
    }
    // Buttons are grouped by their actual parent, not by the table's box names.
    std::map<QWidget*, std::vector<QPushButton*>> by_box;
    for (const Expected& expected : kExpected) {
        QPushButton* button = windows.main_window->button(expected.name);
        by_box[button->parentWidget()].push_back(button);
    }
    for (const auto& [box, buttons] : by_box) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]->objectName().toStdString());
            EXPECT_TRUE(box->rect().contains(buttons[i]->geometry()));
            // Starting j at i + 1 checks each pair of siblings once. Each button must lie inside
            // its box and overlap none of the others.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry()))
                    << buttons[j]->objectName().toStdString();
            }
        }
    }
    // The top row lies between the title and the "Main procedures" box.
    for (const char* name : kTopRow) {
        // All top-row buttons and the title are children of Form1, so their geometries share one
        // coordinate system with Frame4's.
        const QRect rect = windows.main_window->button(name)->geometry();
        EXPECT_GT(rect.top(), windows.main_window->label(kTitleLabelName)->geometry().bottom());
        EXPECT_LT(rect.bottom(),
                  windows.main_window->frame(kMainProceduresBoxName)->geometry().top());
    }
}

// The rows of the main figures and the tool box as the design lists them: buttons of one row
// share a top (the A5 button's row is centred on it) and follow left to right.
TEST(ButtonPanel, RowsOfTheFiguresBoxAndTheToolBox) {
    // Rows are listed top to bottom and buttons left to right within a row. figures covers Frame1
    // and tools covers Frame6.
    const std::vector<std::vector<const char*>> figures = {
        {"Command16", "Command13", "Command14", "Command15", "Command12", "Command20", "cmdCxj",
         "cmdFr", "Command29"},
        {"Command22", "Command5", "Command3", "Command7", "Command17", "Command6", "cmdCurtailedR",
         "cmdCumuR0"},
        {"Command32", "Command10", "cmdmxlxmx", "Command31", "cmdShowFRegressOnLong"},
        {"Command34", "Command33", "Command35", "cmdShowFvsAdultLong"},
        {"cmdShowTailedR", "cmdShowTailedRo", "Command9", "cmdLewontin", "cmdFvsConsume"},
        {"Command18", "Command19", "Command37", "cmdShowFemaleFecundExpectancy", "Command42",
         "cmdFecundityVsOvidays"},
    };
    const std::vector<std::vector<const char*>> tools = {
        {"cmdBootLx", "cmdBootMx"},
        {"cmdAddDurationToStage", "cmdAddStage"},
        {"Command36", "Command38"},
        {"Command39", "Command40"},
        {"showBootandJackResult", "Command26", "Command25", "Command11", "Command4"},
        {"cmdShowCumuFreqinProbit", "cmdCalMNCforSpecR0", "Command27", "Command1"},
    };
    Windows windows;
    // Both grids are checked the same way, and previous_bottom restarts for each grid.
    for (const auto* rows : {&figures, &tools}) {
        int previous_bottom = -1;
        for (const auto& row : *rows) {
            const QRect first = windows.main_window->button(row.front())->geometry();
            int row_bottom = 0;
            int previous_right = -1;
            for (const char* name : row) {
                SCOPED_TRACE(name);
                const QRect rect = windows.main_window->button(name)->geometry();
                // Each button shares the vertical centre of its row's first button, starts right
                // of the previous button's right edge, and starts below the lowest bottom of the
                // row above.
                EXPECT_EQ(rect.center().y(), first.center().y());
                EXPECT_GT(rect.left(), previous_right);
                EXPECT_GT(rect.top(), previous_bottom);
                previous_right = rect.right();
                row_bottom = std::max(row_bottom, rect.bottom());
            }
            previous_bottom = row_bottom;
        }
    }
    // These three buttons have empty captions, so each must carry an icon instead.
    for (const char* name : {"cmdFr", "Command29", "cmdCurtailedR"}) {
        EXPECT_FALSE(windows.main_window->button(name)->icon().isNull()) << name;
    }
}

}  // namespace
}  // namespace korvex::app::testing
