// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/button_panel.h"

#include <array>

#include "app/main_window_layout.h"

namespace korvex::app {
namespace {

// kOff and kHidden are both false. The name tells which argument of Design it fills: kOff is the
// enabled flag and kHidden the visible flag.
constexpr bool kOff = false;
constexpr bool kHidden = false;

// Short names for the boxes, so that a button's row of the table fits a line.
constexpr ButtonBox kTop = ButtonBox::kTopRow;
constexpr ButtonBox kProcedures = ButtonBox::kMainProcedures;
constexpr ButtonBox kFigures = ButtonBox::kMainFigures;
constexpr ButtonBox kTools = ButtonBox::kToolBox;

// The main procedures' grid: four columns by five rows, filled column by column.
constexpr TwipRect ProceduresGrid(int column, int row) {
    // Rects are given in twips as left, top, width and height. Each column is 1920 wide and each
    // row 480 high. For example, ProceduresGrid(1, 3) is {2040, 1800, 1815, 375}, leaving a gap of
    // 105 under each 375-high button.
    return {120 + 1920 * column, 360 + 480 * row, 1815, 375};
}

// The main figures' rows, 375 twips high every 480 twips.
constexpr int FiguresRow(int row) {
    // Row 2, for example, has its top at 360 + 960 = 1320.
    return 360 + 480 * row;
}
// The tool box's rows; the last one holds the square A5 button.
constexpr int ToolsRow(int row) {
    // Row 5 has its top at 240 + 2400 = 2640, the top of the square A5 button. The 375-high
    // buttons beside it sit at 2700, so their middles (2887.5) line up with the middle of the
    // 495-high square.
    return 240 + 480 * row;
}

// clang-format off
constexpr ButtonDesign Design(std::string_view name, std::string_view text, ButtonBox box,
                              TwipRect rect, bool enabled = true, bool visible = true,
                              std::string_view tooltip = {},
                              ButtonPicture picture = ButtonPicture::kNone) {
    // Arguments are positional, so a table entry that sets only enabled passes kOff in the fifth
    // place. Left out, a button is enabled and visible, with no tooltip and no picture.
    return {name, text, box, rect, enabled, visible, tooltip, picture};
}

// The table holds exactly 82 designs: 8 in the top row, 20 main procedures, 37 main figures and 17
// tools. PanelButtons hands out the whole table, so a button is added by adding an entry and
// raising the array's length.
constexpr std::array<ButtonDesign, 82> kButtons{{
    // The row above the boxes: top 1560, all hidden at design.
    Design("Command21", "J", kTop, {120, 1560, 375, 375}, true, kHidden,
     "Jackknife: Attention! Jackknife method generates biologically meaningless estimates."),
    Design("cmdSplitStage", "S", kTop, {540, 1560, 375, 375}, true, kHidden,
     "Split a stage into 2 stages"),
    Design("cmdReduceReprodPeriod", "-R", kTop, {960, 1560, 420, 375}, true, kHidden,
     "Reduce the reproduction period"),
    Design("Command2", "M", kTop, {1425, 1560, 375, 375}, true, kHidden,
     "Multinomial expansion"),
    Design("cmdMultiCompCI", "P", kTop, {1845, 1560, 375, 375}, true, kHidden,
     "Run paired bootstrap test (you have to combine all files)"),
    Design("cmdCountBootIndNr", "R", kTop, {3000, 1560, 375, 375}, true, kHidden,
     "Show the freq. of bootstrap individuals (file no. 11)"),
    Design("cmdCreateLectureFile", "CF", kTop, {3420, 1560, 495, 375}, true, kHidden,
     "Create life table files for participants"),
    Design("cmdSplit", "S", kTop, {3960, 1560, 375, 375}, true, kHidden,
     "Split a regular life table data to immature and adult life table"),

    // "Main procedures". Trailing and doubled blanks in button texts, here and below: kept as
    // users know it.
    Design("cmdReadDataA1", "A1. Read data ", kProcedures, ProceduresGrid(0, 0)),
    Design("cmdBasicRunA2", "A2. Basic Run ", kProcedures, ProceduresGrid(0, 1)),
    Design("cmdBootstrap", "A3. Bootstrap  ", kProcedures, ProceduresGrid(0, 2), kOff),
    Design("cmdSortAndCountLT", "A4. Sort LT      ", kProcedures, ProceduresGrid(0, 3), kOff),
    Design("cmdReadNandF", "B. Read N, F   ", kProcedures, ProceduresGrid(0, 4)),
    Design("cmdPairedBootTest", "C. Paired BT     ", kProcedures, ProceduresGrid(1, 0)),
    Design("cmdMatchedLifeTable", "D. Boot. match ", kProcedures, ProceduresGrid(1, 1)),
    Design("FMNmatrices", "E. 3D life table  ", kProcedures, ProceduresGrid(1, 2), kOff),
    Design("Command28", "F. Grouping       ", kProcedures, ProceduresGrid(1, 3)),
    Design("cmdGeneralBootstrap", "G. Gen. boot      ", kProcedures, ProceduresGrid(1, 4)),
    Design("cmdHarvest", "H. Harvest      ", kProcedures, ProceduresGrid(2, 0), kOff),
    Design("ContributionPartition", "I. Contribution", kProcedures, ProceduresGrid(2, 1), kOff),
    Design("cmdCalculateRatio", "J. Cal. ratio     ", kProcedures, ProceduresGrid(2, 2)),
    Design("Command44", "K. 1t to xt        ", kProcedures, ProceduresGrid(2, 3)),
    Design("cmdSortandCount", "L. Sort+count  ", kProcedures, ProceduresGrid(2, 4)),
    Design("cmdCountBootLifeTable", "M. Count LT    ", kProcedures, ProceduresGrid(3, 0), kOff),
    Design("cmdGeneralNormalTest", "N. Sort, norm.  ", kProcedures, ProceduresGrid(3, 1)),
    Design("cmdAddDuration", "O. + overwinter", kProcedures, ProceduresGrid(3, 2)),
    Design("cmdWriteSpeLifeTable", "P. Spec. boot   ", kProcedures, ProceduresGrid(3, 3), kOff),
    Design("cmdCartesianDifference", "Q. CartesianPT", kProcedures, ProceduresGrid(3, 4)),

    // "Main figures", six rows.
    Design("Command16", "s(x,j)", kFigures, {120, FiguresRow(0), 795, 375}),
    Design("Command13", "g(x,j)", kFigures, {975, FiguresRow(0), 795, 375}),
    Design("Command14", "d(x,j)", kFigures, {1830, FiguresRow(0), 795, 375}),
    Design("Command15", "f(x,j)", kFigures, {2685, FiguresRow(0), 795, 375}),
    Design("Command12", "c(x,j)", kFigures, {3540, FiguresRow(0), 795, 375}),
    Design("Command20", "v(x,j)", kFigures, {4395, FiguresRow(0), 795, 375}),
    Design("cmdCxj", "c(x,j)", kFigures, {5250, FiguresRow(0), 795, 375}),
    Design("cmdFr", "", kFigures, {6105, FiguresRow(0), 765, 375}, true, true, "",
     ButtonPicture::kFecundityBars),
    Design("Command29", "", kFigures, {6930, FiguresRow(0), 765, 375}, true, true, "",
     ButtonPicture::kSurvivalCurve),

    Design("Command22", "q(x,j)", kFigures, {120, FiguresRow(1), 855, 375}),
    Design("Command5", "m(x)", kFigures, {1035, FiguresRow(1), 750, 375}),
    Design("Command3", "l(x)", kFigures, {1845, FiguresRow(1), 750, 375}),
    Design("Command7", "l(x)m(x)", kFigures, {2655, FiguresRow(1), 1035, 375}),
    Design("Command17", "p(x,j)", kFigures, {3750, FiguresRow(1), 855, 375}),
    Design("Command6", "v(x)", kFigures, {4665, FiguresRow(1), 750, 375}),
    Design("cmdCurtailedR", "", kFigures, {5475, FiguresRow(1), 750, 375}, kOff, true, "",
     ButtonPicture::kCurtailedCurve),
    Design("cmdCumuR0", "Cumu. Ro(x)", kFigures, {6285, FiguresRow(1), 1410, 375}),

    Design("Command32", "Stage mort.", kFigures, {120, FiguresRow(2), 1590, 375}),
    Design("Command10", "e(x)", kFigures, {1770, FiguresRow(2), 915, 375}),
    Design("cmdmxlxmx", "m(x), l(x)m(x)", kFigures, {2745, FiguresRow(2), 1935, 375}),
    Design("Command31", "F(x,j)*y", kFigures, {4740, FiguresRow(2), 1260, 375}),
    Design("cmdShowFRegressOnLong", "Fecund vs L  ", kFigures, {6060, FiguresRow(2), 1635, 375},
     kOff),

    Design("Command34", "Survive stage x", kFigures, {120, FiguresRow(3), 2040, 375}),
    Design("Command33", "Surv. to stage x", kFigures, {2220, FiguresRow(3), 2160, 375}),
    Design("Command35", "Stage s(x)", kFigures, {4440, FiguresRow(3), 1470, 375}),
    Design("cmdShowFvsAdultLong", "Fecund vs AL", kFigures, {5970, FiguresRow(3), 1725, 375}, kOff),

    Design("cmdShowTailedR", "Tail. r", kFigures, {120, FiguresRow(4), 1170, 375}, kOff),
    Design("cmdShowTailedRo", "Tail. Ro", kFigures, {1350, FiguresRow(4), 1290, 375}, kOff),
    Design("Command9", "Curtailed LT", kFigures, {2700, FiguresRow(4), 1770, 375}),
    Design("cmdLewontin", "Lewontin", kFigures, {4530, FiguresRow(4), 1290, 375}),
    Design("cmdFvsConsume", "Fecund vs. C ", kFigures, {5880, FiguresRow(4), 1815, 375}, kOff),

    Design("Command18", "SASD", kFigures, {120, FiguresRow(5), 900, 375}),
    Design("Command19", "SAD", kFigures, {1080, FiguresRow(5), 900, 375}),
    Design("Command37", "SSD", kFigures, {2040, FiguresRow(5), 900, 375}),
    Design("cmdShowFemaleFecundExpectancy", "Exp. fecundity", kFigures,
     {3000, FiguresRow(5), 1920, 375}, kOff),
    Design("Command42", "Quiz", kFigures, {4980, FiguresRow(5), 900, 375}, kOff),
    Design("cmdFecundityVsOvidays", "Fecund vs Od", kFigures, {5940, FiguresRow(5), 1755, 375},
     kOff),

    // The tool box, no title, six rows.
    Design("cmdBootLx", "Boot. lx range", kTools, {120, ToolsRow(0), 2355, 375}, kOff),
    Design("cmdBootMx", "Boot. mx  range", kTools, {2580, ToolsRow(0), 2355, 375}, kOff),
    Design("cmdAddDurationToStage", "Add time to imma.", kTools, {120, ToolsRow(1), 2355, 375},
     kOff),
    Design("cmdAddStage", "Add stage+dura.", kTools, {2580, ToolsRow(1), 2355, 375}, kOff),
    Design("Command36", "Adult age m(x)", kTools, {120, ToolsRow(2), 2355, 375}, kOff),
    Design("Command38", "Adult age l(x)", kTools, {2580, ToolsRow(2), 2355, 375}, kOff),
    Design("Command39", "PreA+adult m(x)", kTools, {120, ToolsRow(3), 2355, 375}, kOff),
    Design("Command40", "PreA+adult l(x)", kTools, {2580, ToolsRow(3), 2355, 375}, kOff),
    Design("showBootandJackResult", "Boot result", kTools, {120, ToolsRow(4), 1215, 375}, kOff),
    Design("Command26", "Quiz", kTools, {1395, ToolsRow(4), 975, 375}),
    Design("Command25", "Main Ref", kTools, {2430, ToolsRow(4), 1095, 375}, true, true,
     "Important references"),
    Design("Command11", "P", kTools, {3585, ToolsRow(4), 645, 375}, true, true, "Print this form"),
    Design("Command4", "L", kTools, {4290, ToolsRow(4), 645, 375}, kOff, true, "Large graph"),
    Design("cmdShowCumuFreqinProbit", "Normality test", kTools, {120, 2700, 1815, 375}, kOff),
    Design("cmdCalMNCforSpecR0", "A5", kTools, {2040, 2640, 495, 495}, true, true,
     "Open File no. 11 and calculate MNC for specific Ro"),
    Design("Command27", "Results", kTools, {2640, 2700, 1095, 375}, kOff, true,
     "Show analytical results in tables"),
    Design("Command1", "Quit", kTools, {3840, 2700, 1095, 375}, true, true, "Quit this program"),
}};
// clang-format on

}  // namespace

// Maps each box to the name of the control that holds its buttons. The top row belongs to the main
// window itself, and any value outside the four named cases falls back to the main window too.
std::string_view ContainerName(ButtonBox box) {
    switch (box) {
        case ButtonBox::kTopRow:
            return kMainWindowName;
        case ButtonBox::kMainProcedures:
            return kMainProceduresBoxName;
        case ButtonBox::kMainFigures:
            return kMainFiguresBoxName;
        case ButtonBox::kToolBox:
            return kToolBoxName;
    }
    return kMainWindowName;
}

// The span covers the whole static table, so it stays valid for the program's lifetime.
std::span<const ButtonDesign> PanelButtons() {
    return kButtons;
}

// Looks the name up in the same table through FindByLayoutName.
const ButtonDesign& FindButton(std::string_view name) {
    return FindByLayoutName(kButtons, name);
}

}  // namespace korvex::app
