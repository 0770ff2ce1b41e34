// SPDX-License-Identifier: GPL-3.0-or-later
// A5 runs clicked through the real window, the boxes answered by the test;
// the report files must be those korvex-cli writes for the same input.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/button_panel.h"
#include "app/main_window_layout.h"
#include "app/qt_text.h"
#include "bootstrap/condition_line.h"
#include "bootstrap/record_file_loading.h"
#include "qt_test_support.h"
#include "runs/a5_button.h"
#include "runs/dialog_texts.h"
#include "specsample/sample_number.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex::app::testing {
namespace {

using QB = QMessageBox;
namespace fs = std::filesystem;

// The titles of the boxes, as the engine shows them.
const QString kOptionBox = ToQString(korvex::kOptionTitle);
const QString kSpecificR0Box = ToQString(korvex::kSpecificR0Title);
const QString kOpenRecordFileBox = ToQString(korvex::kOpenRecordFileTitle);
const QString kTaskCompletedBox = ToQString(korvex::kTaskCompletedTitle);
const QString kCorrectionBox = ToQString(korvex::kCorrectionTitle);
const QString kSpecificSampleBox = ToQString(korvex::kSpecificSampleTitle);

// The fixture's name is long enough that the reports (named from the path
// without its last 31 characters) stay in the test's folder.
const std::string kRecordFile = "Aphis gossypii_11_Bootstrap samples.txt";

// A copy of a fixture in a fresh folder.
std::string CopyFixture(const korvex::testing::TempDir& folder, const std::string& name) {
    const fs::path target = folder.path() / name;
    fs::copy_file(AppDataPath(name), target);
    return target.string();
}

void ClickA5(MainWindow& window) {
    QTest::mouseClick(window.button(kA5ButtonName), Qt::LeftButton);
}

int RunCli(const std::string& file, const std::string& r0) {
    QProcess cli;
    cli.start(QStringLiteral(KORVEX_CLI_PATH),
              {QStringLiteral("a5"), QString::fromStdString(file), QStringLiteral("--r0"),
               QString::fromStdString(r0)});
    if (!cli.waitForFinished(60000)) return -1;
    return cli.exitCode();
}

void RemoveAllBut(const korvex::testing::TempDir& folder, const std::string& keep) {
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename() != keep) fs::remove(entry.path());
    }
}

TEST(A5Run, WholeRunThroughTheWindowWritesWhatKorvexCliWrites) {
    korvex::testing::TempDir folder;
    const std::string path = CopyFixture(folder, kRecordFile);
    Windows windows;
    windows.main_window->show();
    MainWindow& window = *windows.main_window;

    ModalAnswerer answerer;
    answerer
        .Press(QB::Yes)                        // the option dialog
        .Press(QB::Yes)                        // the explanation
        .Choose(QString::fromStdString(path))  // the record file
        .Type(QStringLiteral("1.5"))           // the specific R0
        .Press(QB::Ok);                        // "Task completed."
    ClickA5(window);

    ASSERT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    const std::vector<SeenBox>& seen = answerer.seen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].title, kOptionBox);
    EXPECT_EQ(seen[0].buttons, QB::Yes | QB::No | QB::Cancel);
    EXPECT_EQ(seen[1].title, kSpecificR0Box);
    EXPECT_EQ(seen[1].buttons, QB::Yes | QB::No);
    EXPECT_EQ(seen[2].kind, "file");
    EXPECT_EQ(seen[2].title, kOpenRecordFileBox);
    EXPECT_EQ(seen[3].kind, "input");
    EXPECT_EQ(seen[3].default_text, "1.5");  // BootR0(1)
    EXPECT_EQ(seen[4].title, kTaskCompletedBox);
    EXPECT_EQ(seen[4].buttons, QB::Ok | QB::Cancel);
    EXPECT_EQ(seen[4].text,
              "Data file ready!\nTotal time = 0 sec.\n\n"
              "Total number of life tables with R0 =1.5 is 3.\n"
              "Total number of different life tables with this R0 is 2.\n"
              "There are two life tables with the same individual composition.\n");
    for (const SeenBox& box : seen) EXPECT_EQ(box.icon, QB::NoIcon) << box.title.toStdString();

    // The window after the run.
    EXPECT_EQ(window.textBox(kDataFilePathBoxName)->text().toStdString(), path);
    QLabel* progress = window.label(kProgressLabelName);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->text(), "Completed.\nTotal time = 0 sec.");
    EXPECT_EQ(progress->font().pixelSize(), 53);  // 40 points
    EXPECT_FALSE(window.label(kStartUpPictureName)->isVisible());
    EXPECT_FALSE(window.label(kQuotationLabelName)->isVisible());
    EXPECT_FALSE(window.label(kOptionListName)->isVisible());
    EXPECT_FALSE(window.startUpPictureShowing());
    EXPECT_EQ(window.state().go_ahead, GoAhead::kYes);
    EXPECT_EQ(window.screen().beeps_sounded(), 1);
    EXPECT_TRUE(windows.end_codes.empty());
    EXPECT_FALSE(windows.dedication.isVisible());

    // A later tick does not bring the option list back over the results.
    window.clockTimer()->stop();
    windows.clock.Advance(std::chrono::seconds(30));
    window.tickClock();
    EXPECT_FALSE(window.label(kOptionListName)->isVisible());
    EXPECT_TRUE(progress->isVisible());

    const auto from_window = FolderFiles(folder.path().string(), kRecordFile);
    // korvex-cli on the same file in the same place. Its run time comes from
    // the real clock: a run that crosses a second boundary reports 1 sec., so
    // it is tried again.
    std::map<std::string, std::string> from_cli;
    for (int attempt = 0; attempt < 3; ++attempt) {
        RemoveAllBut(folder, kRecordFile);
        ASSERT_EQ(RunCli(path, "1.5"), 0);
        from_cli = FolderFiles(folder.path().string(), kRecordFile);
        if (from_cli == from_window) break;
    }
    std::vector<std::string> window_names;
    std::vector<std::string> cli_names;
    for (const auto& [name, bytes] : from_window) window_names.push_back(name);
    for (const auto& [name, bytes] : from_cli) cli_names.push_back(name);
    EXPECT_EQ(window_names, cli_names);
    // The four reports of an A5 run, named from the path without its
    // last 31 characters and the R0 tag.
    const std::vector<std::string> reports = {
        "Aphis go_R0 1.5_1_A5.txt", "Aphis go_R0 1.5_2_A5.txt", "Aphis go_R0 1.5_5_MNC_A5.txt",
        "Aphis go_R0 1.5_6_A5.txt"};
    EXPECT_EQ(window_names, reports);
    for (const auto& [name, bytes] : from_window) {
        const auto it = from_cli.find(name);
        if (it != from_cli.end()) {
            EXPECT_EQ(bytes, it->second) << name;
        }
    }
}

// 2,000 samples: both long steps show their progress in the progress label
// twice, painted at once while the event loop waits.
TEST(A5Run, ProgressIsPaintedWithoutTheEventLoop) {
    std::vector<korvex::testing::RecordSample> samples;
    for (int s = 0; s < 2000; ++s) {
        samples.push_back({{1 + s % 3, 1 + (s / 3) % 3, 1 + (s / 9) % 3}, s % 2 ? "1.5" : "2"});
    }
    korvex::testing::TempDir folder;
    const std::string path = folder.Write(kRecordFile, korvex::testing::RecordFileText(samples));
    Windows windows;
    windows.main_window->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes)
        .Press(QB::Yes)
        .Choose(QString::fromStdString(path))
        .Type(QStringLiteral("1.5"))
        .Press(QB::Ok);
    ClickA5(*windows.main_window);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    EXPECT_EQ(windows.main_window->label(kProgressLabelName)->text(),
              "Completed.\nTotal time = 0 sec.");
    // Each composition beeps when it comes up again; a run this short sounds
    // only a few of the beeps asked for.
    EXPECT_GE(windows.main_window->screen().beeps_asked(), 5);
    EXPECT_GE(windows.main_window->screen().beeps_sounded(), 1);
    EXPECT_LT(windows.main_window->screen().beeps_sounded(),
              windows.main_window->screen().beeps_asked());
    EXPECT_TRUE(windows.end_codes.empty());
}

TEST(A5Run, NoInTheExplanationShowsOnlyTheLabels) {
    Windows windows;
    windows.main_window->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes).Press(QB::No);
    ClickA5(*windows.main_window);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    const MainWindow& window = *windows.main_window;
    EXPECT_FALSE(window.label(kStartUpPictureName)->isVisible());
    EXPECT_TRUE(window.label(kQuotationLabelName)->isVisible());
    EXPECT_TRUE(window.label(kOptionListName)->isVisible());
    EXPECT_FALSE(window.startUpPictureShowing());
    EXPECT_EQ(windows.main_window->state().go_ahead, GoAhead::kNo);
}

TEST(A5Run, EscInTheOptionDialogStartsTheSpecificSampleCalculation) {
    Windows windows;
    windows.main_window->show();
    ModalAnswerer answerer;
    answerer.Escape().CancelInput();
    ClickA5(*windows.main_window);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].title, kSpecificSampleBox);
    EXPECT_EQ(windows.main_window->state().go_ahead, GoAhead::kNo);
    EXPECT_TRUE(windows.end_codes.empty());
}

TEST(A5Run, CancelInTheCorrectionDialogEndsTheProgramWithoutTheDedicationWindow) {
    korvex::testing::TempDir folder;
    const std::string path = CopyFixture(folder, "Old version of KORVEX_11_Bootstrap samples.txt");
    Windows windows;
    windows.main_window->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes).Press(QB::Yes).Choose(QString::fromStdString(path)).Press(QB::Cancel);
    ClickA5(*windows.main_window);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    ASSERT_EQ(answerer.seen().size(), 4u);
    EXPECT_EQ(answerer.seen()[3].title, kCorrectionBox);
    EXPECT_EQ(answerer.seen()[3].buttons, QB::Yes | QB::No | QB::Cancel);
    EXPECT_EQ(answerer.seen()[3].icon, QB::NoIcon);
    ASSERT_EQ(windows.end_codes.size(), 1u);
    // The program ends: closing the window no longer opens the dedication window.
    windows.main_window->close();
    EXPECT_FALSE(windows.dedication.isVisible());
}

}  // namespace
}  // namespace korvex::app::testing
