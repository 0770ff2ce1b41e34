#include "app/button_panel.h"

#include <array>
#include <stdexcept>
#include <string>

namespace korvex::app {
namespace {

constexpr bool kOff = false;
constexpr bool kHidden = false;

// Frame4's grid: four columns by five rows, filled column by column.
constexpr TwipRect Grid(int column, int row) {
    return {120 + 1920 * column, 360 + 480 * row, 1815, 375};
}

// Frame1's rows, 375 twips high every 480 twips.
constexpr int Row1(int row) {
    return 360 + 480 * row;
}
// Frame6's rows; the last one holds the square A5 button.
constexpr int Row6(int row) {
    return 240 + 480 * row;
}

// clang-format off
constexpr ButtonDesign Design(std::string_view name, std::string_view caption, Box box, TwipRect rect,
                          bool enabled = true, bool visible = true, std::string_view tooltip = {},
                          ButtonPicture picture = ButtonPicture::kNone) {
    return {name, caption, box, rect, enabled, visible, tooltip, picture};
}

constexpr std::array<ButtonDesign, 82> kButtons{{
    // The row above the boxes: top 1560, all hidden at design.
    Design("Command21", "J", Box::kForm1, {120, 1560, 375, 375}, true, kHidden,
     "Jackknife: Attention! Jackknife method generates biologically meaningless estimates."),
    Design("cmdSplitStage", "S", Box::kForm1, {540, 1560, 375, 375}, true, kHidden,
     "Split a stage into 2 stages"),
    Design("cmdReduceReprodPeriod", "-R", Box::kForm1, {960, 1560, 420, 375}, true, kHidden,
     "Reduce the reproduction period"),
    Design("Command2", "M", Box::kForm1, {1425, 1560, 375, 375}, true, kHidden,
     "Multinomial expansion"),
    Design("cmdMultiCompCI", "P", Box::kForm1, {1845, 1560, 375, 375}, true, kHidden,
     "Run paired bootstrap test (you have to combine all files)"),
    Design("cmdCountBootIndNr", "R", Box::kForm1, {3000, 1560, 375, 375}, true, kHidden,
     "Show the freq. of bootstrap individuals (file no. 11)"),
    Design("cmdCreateLectureFile", "CF", Box::kForm1, {3420, 1560, 495, 375}, true, kHidden,
     "Create life table files for participants"),
    Design("cmdSplit", "S", Box::kForm1, {3960, 1560, 375, 375}, true, kHidden,
     "Split a regular life table data to immature and adult life table"),

    // Frame4 "Main procedures".
    Design("cmdReadDataA1", "A1. Read data ", Box::kFrame4, Grid(0, 0)),
    Design("cmdBasicRunA2", "A2. Basic Run ", Box::kFrame4, Grid(0, 1)),
    Design("cmdBootstrap", "A3. Bootstrap  ", Box::kFrame4, Grid(0, 2), kOff),
    Design("cmdSortAndCountLT", "A4. Sort LT      ", Box::kFrame4, Grid(0, 3), kOff),
    Design("cmdReadNandF", "B. Read N, F   ", Box::kFrame4, Grid(0, 4)),
    Design("cmdPairedBootTest", "C. Paired BT     ", Box::kFrame4, Grid(1, 0)),
    Design("cmdMatchedLifeTable", "D. Boot. match ", Box::kFrame4, Grid(1, 1)),
    Design("FMNmatrices", "E. 3D life table  ", Box::kFrame4, Grid(1, 2), kOff),
    Design("Command28", "F. Grouping       ", Box::kFrame4, Grid(1, 3)),
    Design("cmdGeneralBootstrap", "G. Gen. boot      ", Box::kFrame4, Grid(1, 4)),
    Design("cmdHarvest", "H. Harvest      ", Box::kFrame4, Grid(2, 0), kOff),
    Design("ContributionPartition", "I. Contribution", Box::kFrame4, Grid(2, 1), kOff),
    Design("cmdCalculateRatio", "J. Cal. ratio     ", Box::kFrame4, Grid(2, 2)),
    Design("Command44", "K. 1t to xt        ", Box::kFrame4, Grid(2, 3)),
    Design("cmdSortandCount", "L. Sort+count  ", Box::kFrame4, Grid(2, 4)),
    Design("cmdCountBootLifeTable", "M. Count LT    ", Box::kFrame4, Grid(3, 0), kOff),
    Design("cmdGeneralNormalTest", "N. Sort, norm.  ", Box::kFrame4, Grid(3, 1)),
    Design("cmdAddDuration", "O. + overwinter", Box::kFrame4, Grid(3, 2)),
    Design("cmdWriteSpeLifeTable", "P. Spec. boot   ", Box::kFrame4, Grid(3, 3), kOff),
    Design("cmdCartesianDifference", "Q. CartesianPT", Box::kFrame4, Grid(3, 4)),

    // Frame1 "Main figures", six rows.
    Design("Command16", "s(x,j)", Box::kFrame1, {120, Row1(0), 795, 375}),
    Design("Command13", "g(x,j)", Box::kFrame1, {975, Row1(0), 795, 375}),
    Design("Command14", "d(x,j)", Box::kFrame1, {1830, Row1(0), 795, 375}),
    Design("Command15", "f(x,j)", Box::kFrame1, {2685, Row1(0), 795, 375}),
    Design("Command12", "c(x,j)", Box::kFrame1, {3540, Row1(0), 795, 375}),
    Design("Command20", "v(x,j)", Box::kFrame1, {4395, Row1(0), 795, 375}),
    Design("cmdCxj", "c(x,j)", Box::kFrame1, {5250, Row1(0), 795, 375}),
    Design("cmdFr", "", Box::kFrame1, {6105, Row1(0), 765, 375}, true, true, "", ButtonPicture::kFr),
    Design("Command29", "", Box::kFrame1, {6930, Row1(0), 765, 375}, true, true, "",
     ButtonPicture::kCommand29),

    Design("Command22", "q(x,j)", Box::kFrame1, {120, Row1(1), 855, 375}),
    Design("Command5", "m(x)", Box::kFrame1, {1035, Row1(1), 750, 375}),
    Design("Command3", "l(x)", Box::kFrame1, {1845, Row1(1), 750, 375}),
    Design("Command7", "l(x)m(x)", Box::kFrame1, {2655, Row1(1), 1035, 375}),
    Design("Command17", "p(x,j)", Box::kFrame1, {3750, Row1(1), 855, 375}),
    Design("Command6", "v(x)", Box::kFrame1, {4665, Row1(1), 750, 375}),
    Design("cmdCurtailedR", "", Box::kFrame1, {5475, Row1(1), 750, 375}, kOff, true, "",
     ButtonPicture::kCurtailedR),
    Design("cmdCumuR0", "Cumu. Ro(x)", Box::kFrame1, {6285, Row1(1), 1410, 375}),

    Design("Command32", "Stage mort.", Box::kFrame1, {120, Row1(2), 1590, 375}),
    Design("Command10", "e(x)", Box::kFrame1, {1770, Row1(2), 915, 375}),
    Design("cmdmxlxmx", "m(x), l(x)m(x)", Box::kFrame1, {2745, Row1(2), 1935, 375}),
    Design("Command31", "F(x,j)*y", Box::kFrame1, {4740, Row1(2), 1260, 375}),
    Design("cmdShowFRegressOnLong", "Fecund vs L  ", Box::kFrame1, {6060, Row1(2), 1635, 375}, kOff),

    Design("Command34", "Survive stage x", Box::kFrame1, {120, Row1(3), 2040, 375}),
    Design("Command33", "Surv. to stage x", Box::kFrame1, {2220, Row1(3), 2160, 375}),
    Design("Command35", "Stage s(x)", Box::kFrame1, {4440, Row1(3), 1470, 375}),
    Design("cmdShowFvsAdultLong", "Fecund vs AL", Box::kFrame1, {5970, Row1(3), 1725, 375}, kOff),

    Design("cmdShowTailedR", "Tail. r", Box::kFrame1, {120, Row1(4), 1170, 375}, kOff),
    Design("cmdShowTailedRo", "Tail. Ro", Box::kFrame1, {1350, Row1(4), 1290, 375}, kOff),
    Design("Command9", "Curtailed LT", Box::kFrame1, {2700, Row1(4), 1770, 375}),
    Design("cmdLewontin", "Lewontin", Box::kFrame1, {4530, Row1(4), 1290, 375}),
    Design("cmdFvsConsume", "Fecund vs. C ", Box::kFrame1, {5880, Row1(4), 1815, 375}, kOff),

    Design("Command18", "SASD", Box::kFrame1, {120, Row1(5), 900, 375}),
    Design("Command19", "SAD", Box::kFrame1, {1080, Row1(5), 900, 375}),
    Design("Command37", "SSD", Box::kFrame1, {2040, Row1(5), 900, 375}),
    Design("cmdShowFemaleFecundExpectancy", "Exp. fecundity", Box::kFrame1, {3000, Row1(5), 1920, 375},
     kOff),
    Design("Command42", "Quiz", Box::kFrame1, {4980, Row1(5), 900, 375}, kOff),
    Design("cmdFecundityVsOvidays", "Fecund vs Od", Box::kFrame1, {5940, Row1(5), 1755, 375}, kOff),

    // Frame6, no caption, six rows.
    Design("cmdBootLx", "Boot. lx range", Box::kFrame6, {120, Row6(0), 2355, 375}, kOff),
    Design("cmdBootMx", "Boot. mx  range", Box::kFrame6, {2580, Row6(0), 2355, 375}, kOff),
    Design("cmdAddDurationToStage", "Add time to imma.", Box::kFrame6, {120, Row6(1), 2355, 375}, kOff),
    Design("cmdAddStage", "Add stage+dura.", Box::kFrame6, {2580, Row6(1), 2355, 375}, kOff),
    Design("Command36", "Adult age m(x)", Box::kFrame6, {120, Row6(2), 2355, 375}, kOff),
    Design("Command38", "Adult age l(x)", Box::kFrame6, {2580, Row6(2), 2355, 375}, kOff),
    Design("Command39", "PreA+adult m(x)", Box::kFrame6, {120, Row6(3), 2355, 375}, kOff),
    Design("Command40", "PreA+adult l(x)", Box::kFrame6, {2580, Row6(3), 2355, 375}, kOff),
    Design("showBootandJackResult", "Boot result", Box::kFrame6, {120, Row6(4), 1215, 375}, kOff),
    Design("Command26", "Quiz", Box::kFrame6, {1395, Row6(4), 975, 375}),
    Design("Command25", "Main Ref", Box::kFrame6, {2430, Row6(4), 1095, 375}, true, true,
     "Important references"),
    Design("Command11", "P", Box::kFrame6, {3585, Row6(4), 645, 375}, true, true, "Print this form"),
    Design("Command4", "L", Box::kFrame6, {4290, Row6(4), 645, 375}, kOff, true, "Large graph"),
    Design("cmdShowCumuFreqinProbit", "Normality test", Box::kFrame6, {120, 2700, 1815, 375}, kOff),
    Design("cmdCalMNCforSpecR0", "A5", Box::kFrame6, {2040, 2640, 495, 495}, true, true,
     "Open File no. 11 and calculate MNC for specific Ro"),
    Design("Command27", "Results", Box::kFrame6, {2640, 2700, 1095, 375}, kOff, true,
     "Show analytical results in tables"),
    Design("Command1", "Quit", Box::kFrame6, {3840, 2700, 1095, 375}, true, true, "Quit this program"),
}};
// clang-format on

}  // namespace

std::span<const ButtonDesign> PanelButtons() {
    return kButtons;
}

const ButtonDesign& FindButton(std::string_view name) {
    for (const auto& button : kButtons) {
        if (button.name == name) return button;
    }
    throw std::out_of_range("no button " + std::string(name) + " in the panel");
}

}  // namespace korvex::app
