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
#include "app/form1_layout.h"
#include "app/quotations.h"
#include "qt_test_support.h"

namespace korvex::app::testing {
namespace {

QRect Pixels(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// The main window's elements. Columns: element, container, position in twips (left,
// top, width, height).
struct Placed {
    const char* name;
    const char* container;
    int left, top, width, height;
};
const Placed kPlaced[] = {
    {"Label12", "Form1", 120, 120, 7815, 1335},   {"Frame4", "Form1", 120, 2040, 7815, 2775},
    {"Frame1", "Form1", 120, 4920, 7815, 3255},   {"Frame5", "Form1", 120, 8280, 5775, 3300},
    {"Frame6", "Form1", 6000, 8280, 5055, 3300},  {"Frame3", "Form1", 8040, 120, 9375, 8085},
    {"Label13", "Frame3", 120, 240, 9135, 855},   {"Label4", "Frame3", 120, 7200, 9135, 735},
    {"Label14", "Frame3", 120, 1200, 9135, 5895}, {"Label2", "Frame3", 240, 1200, 8700, 6375},
    {"Frame2", "Form1", 11160, 8760, 6255, 2820}, {"Label6", "Frame2", 120, 300, 3735, 615},
    {"Label15", "Form1", 11160, 8280, 6255, 450}, {"txtDatafile", "Form1", 120, 11640, 17295, 495},
};

QWidget* Element(Form1& form, const std::string& name) {
    if (name.starts_with("Frame")) return form.Frame(name);
    if (name.starts_with("txt")) return form.TextBox(name);
    return form.Label(name);
}

TEST(Form1Layout, WindowCaptionAndClientArea) {
    Windows windows;
    EXPECT_EQ(windows.form->windowTitle(),
              "Life table is the key to population ecology, pest management, and biological "
              "control");
    EXPECT_EQ(windows.form->size(), QSize(1169, 816));  // 17535 x 12240 twips
}

TEST(Form1Layout, EveryElementAtItsPositionInItsContainer) {
    Windows windows;
    for (const Placed& placed : kPlaced) {
        SCOPED_TRACE(placed.name);
        QWidget* widget = Element(*windows.form, placed.name);
        EXPECT_EQ(widget->geometry(), Pixels(placed.left, placed.top, placed.width, placed.height));
        const QString container = widget->parentWidget()->objectName();
        EXPECT_EQ(container, QString::fromLatin1(placed.container));
    }
}

TEST(Form1Layout, FrameCaptions) {
    Windows windows;
    EXPECT_EQ(windows.form->Frame("Frame4")->title(), "Main procedures");
    EXPECT_EQ(windows.form->Frame("Frame1")->title(), "Main figures");
    EXPECT_EQ(windows.form->Frame("Frame5")->title(), "Population parameters");
    EXPECT_EQ(windows.form->Frame("Frame6")->title(), "");
    EXPECT_EQ(windows.form->Frame("Frame3")->title(), "Graph");
    EXPECT_EQ(windows.form->Frame("Frame2")->title(), "Author");
}

TEST(Form1Layout, TitleAfterStartUp) {
    Windows windows;
    QLabel* title = windows.form->Label("Label12");
    EXPECT_EQ(title->text(), "Korvex (1 million-A5)");
    EXPECT_EQ(BackColour(title), QColor(0, 0, 255));
    EXPECT_EQ(ForeColour(title), QColor(255, 255, 0));
    EXPECT_EQ(title->font().family(), "Century");
    EXPECT_EQ(title->font().pixelSize(), 32);  // 24 points
    EXPECT_TRUE(title->font().bold());
}

TEST(Form1Layout, CenturyAndTimesNewRomanMapToFreeFontsAndTheTitleFits) {
    Windows windows;
    QLabel* title = windows.form->Label("Label12");
    EXPECT_TRUE(QFontInfo(title->font()).family().startsWith("C059"))
        << QFontInfo(title->font()).family().toStdString();
    EXPECT_TRUE(
        QFontInfo(windows.form->Label("Label13")->font()).family().startsWith("Liberation Serif"));
    const QFontMetrics metrics(title->font());
    EXPECT_LT(metrics.horizontalAdvance(title->text()), title->width());
    EXPECT_LT(metrics.height(), title->height());
}

// Fonts and colours of the labels as design and start-up leave them.
// Columns: label, pixel size (points at 96 dpi), bold, background, text.
struct Styled {
    const char* name;
    int pixels;
    bool bold;
    QColor back;
    QColor fore;
};

TEST(Form1Layout, LabelFontsAndColours) {
    Windows windows;
    const Styled styled[] = {
        {"Label13", 37, true, QColor(255, 255, 0), QColor(0, 0, 255)},   // 27.75 pt
        {"Label4", 19, true, QColor(0, 0, 255), QColor(255, 255, 255)},  // 14.25 pt
        {"Label14", 19, false, QColor(255, 255, 0), QColor(0, 0, 0)},    // 14 pt
        {"Label2", 48, true, QColor(255, 0, 255), QColor(255, 0, 0)},    // 36 pt
        {"Label6", 19, false, QColor(255, 255, 0), QColor()},            // 14.25 pt
        {"Label15", 21, true, QColor(), QColor()},                       // 15.75 pt
    };
    for (const Styled& s : styled) {
        SCOPED_TRACE(s.name);
        QLabel* label = windows.form->Label(s.name);
        EXPECT_EQ(label->font().family(), "Times New Roman");
        EXPECT_EQ(label->font().pixelSize(), s.pixels);
        EXPECT_EQ(label->font().bold(), s.bold);
        if (s.back.isValid()) {
            EXPECT_EQ(BackColour(label), s.back);
        }
        if (s.fore.isValid()) {
            EXPECT_EQ(ForeColour(label), s.fore);
        }
    }
    EXPECT_EQ(windows.form->Label("Label6")->toolTip(), "Introduction");
}

TEST(Form1Layout, DesignTexts) {
    Windows windows;
    EXPECT_EQ(windows.form->Label("Label13")->text(), "How do you do?");
    EXPECT_EQ(windows.form->Label("Label2")->text(), "Bootstrap is running. Please wait!");
    EXPECT_EQ(windows.form->Label("Label15")->text(),
              "Problems with female age-specific life tables");
    EXPECT_EQ(windows.form->TextBox("txtDatafile")->text(), "");
}

TEST(Form1Layout, StartUpShowsThePictureInFrontAndHidesTheLabels) {
    Windows windows;
    windows.form->show();
    Form1& form = *windows.form;
    QLabel* image = form.Label("Image1");
    EXPECT_TRUE(image->isVisible());
    EXPECT_FALSE(form.Label("Label2")->isVisible());
    EXPECT_FALSE(form.Label("Label4")->isVisible());
    EXPECT_FALSE(form.Label("Label14")->isVisible());
    EXPECT_EQ(form.SplashShowing(), "Yes");
    EXPECT_EQ(form.StartTime(), windows.clock.now());
    // top = (8085 - 6210) / 2 + 400 = 1337.5 twips, left = (9375 - 8745) / 2 = 315.
    EXPECT_EQ(image->geometry(), QRect(21, 89, 583, 414));
    EXPECT_EQ(image->pixmap().size(), QSize(583, 414));
    const QObjectList& siblings = form.Frame("Frame3")->children();
    EXPECT_EQ(siblings.back(), image);  // in front
}

TEST(Form1Layout, PopulationParameterPictureAndTextBoxes) {
    Windows windows;
    QLabel* picture = windows.form->Label("Picture3");
    EXPECT_EQ(picture->pixmap().size(), QSize(268, 181));
    EXPECT_EQ(picture->parentWidget(), windows.form->Frame("Frame5"));
    const char* boxes[] = {"txtCohortsize", "txtMeanfecundity", "txtNetreproductiverate",
                           "txtFiniteRate", "txtIntrinsicrate", "txtMeangenerationtime"};
    int previous_top = -1;
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        QLineEdit* box = windows.form->TextBox(name);
        EXPECT_EQ(box->parentWidget(), windows.form->Frame("Frame5"));
        EXPECT_EQ(box->text(), "");
        EXPECT_GT(box->y(), previous_top);
        EXPECT_GE(box->x(), picture->geometry().right());
        EXPECT_TRUE(windows.form->Frame("Frame5")->rect().contains(box->geometry()));
        previous_top = box->y();
    }
}

TEST(Form1Layout, TimersRunFromStartUp) {
    Windows windows;
    EXPECT_EQ(windows.form->Timer1()->interval(), 500);
    EXPECT_TRUE(windows.form->Timer1()->isActive());
    EXPECT_EQ(windows.form->Timer2()->interval(), 10000);
    EXPECT_TRUE(windows.form->Timer2()->isActive());
}

TEST(Form1Layout, OptionListIsEntry53) {
    Windows windows;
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
    const QuotationTable& table = windows.form->quotation_table();
    EXPECT_EQ(table[53], expected);
    EXPECT_EQ(windows.form->Label("Label14")->text().toStdString(), expected);
}

TEST(Form1Layout, QuotationTableHolds28QuotationsAndTheOptionList) {
    const QuotationTable table = BuildQuotationTable();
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

// Columns: day of the month at start-up, the entry Label4 shows (-1: none).
TEST(Form1Layout, QuotationOfTheDay) {
    const std::pair<int, int> days[] = {{1, 1},   {2, 2},   {12, 12}, {27, 27},
                                        {28, -1}, {29, -1}, {30, -1}, {31, -1}};
    const QuotationTable table = BuildQuotationTable();
    for (const auto& [day, entry] : days) {
        SCOPED_TRACE(day);
        Windows windows(LocalTime(2024, 1, day, 9, 0, 0));
        const std::string shown = windows.form->Label("Label4")->text().toStdString();
        if (entry < 0) {
            EXPECT_EQ(shown, "");
        } else {
            EXPECT_EQ(shown, table[static_cast<std::size_t>(entry)]);
            EXPECT_NE(shown, table[0]);
        }
    }
}

TEST(Form1Layout, EveryQuotationFitsTheQuotationLabel) {
    Windows windows;
    QLabel* label = windows.form->Label("Label4");
    const QFontMetrics metrics(label->font());
    for (const auto quotation : QuotationsOfTheDay()) {
        const QString text = QString::fromUtf8(quotation.data(), qsizetype(quotation.size()));
        SCOPED_TRACE(text.toStdString());
        EXPECT_LE(quotation.size(), 120u);
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                  Qt::TextWordWrap | Qt::AlignCenter, text);
        EXPECT_LE(needed.height(), label->height());
    }
}

}  // namespace
}  // namespace korvex::app::testing
