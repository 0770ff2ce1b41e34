// A5 runs clicked through the real window, the boxes answered by the test;
// the report files must be those korvex-cli writes for the same input.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "a5/a5_driver.h"
#include "qt_test_support.h"
#include "support/record_files.h"
#include "support/test_files.h"

namespace korvex::app::testing {
namespace {

using QB = QMessageBox;
namespace fs = std::filesystem;

const QString kOptionTitle = QStringLiteral("How do you want to run A5?");
const QString kSpecRoTitle = QString::fromLatin1(korvex::kSpecRoTitle);
const QString kCorrectionTitle =
    QStringLiteral("Is the file no. 11 or 11A (bootstrap samples) from an old version KORVEX?");
const QString kSampleTitle =
    QStringLiteral("Find a bootstrap sample and calculate its multinomial coefficient.");

// The fixture's name is long enough that the reports (named from the path
// without its last 31 characters) stay in the test's folder.
const std::string kRecordFile = "Aphis gossypii_11_Bootstrap samples.txt";

// A copy of a fixture in a fresh folder.
std::string CopyFixture(const korvex::testing::TempDir& folder, const std::string& name) {
    const fs::path target = folder.path() / name;
    fs::copy_file(AppDataPath(name), target);
    return target.string();
}

void ClickA5(Form1& form) {
    QTest::mouseClick(form.Button("cmdCalMNCforSpecR0"), Qt::LeftButton);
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
    windows.form->show();
    Form1& form = *windows.form;

    ModalAnswerer answerer;
    answerer
        .Press(QB::Yes)                        // the option dialog
        .Press(QB::Yes)                        // the explanation
        .Choose(QString::fromStdString(path))  // the record file
        .Type(QStringLiteral("1.5"))           // the specific R0
        .Press(QB::Ok);                        // "Task completed."
    ClickA5(form);

    ASSERT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    const std::vector<SeenBox>& seen = answerer.seen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].title, kOptionTitle);
    EXPECT_EQ(seen[0].buttons, QB::Yes | QB::No | QB::Cancel);
    EXPECT_EQ(seen[1].title, kSpecRoTitle);
    EXPECT_EQ(seen[1].buttons, QB::Yes | QB::No);
    EXPECT_EQ(seen[2].kind, "file");
    EXPECT_EQ(seen[2].title, "Open bootstrap record file (In general, it is file no. 11).");
    EXPECT_EQ(seen[3].kind, "input");
    EXPECT_EQ(seen[3].default_text, "1.5");  // BootR0(1)
    EXPECT_EQ(seen[4].title, "Task completed.");
    EXPECT_EQ(seen[4].buttons, QB::Ok | QB::Cancel);
    EXPECT_EQ(seen[4].text,
              "Data file ready!\nTotal time = 0 sec.\n\n"
              "Total number of life tables with R0 =1.5 is 3.\n"
              "Total number of different life tables with this R0 is 2.\n"
              "There are two life tables with the same individual composition.\n");
    for (const SeenBox& box : seen) EXPECT_EQ(box.icon, QB::NoIcon) << box.title.toStdString();

    // The window after the run.
    EXPECT_EQ(form.TextBox("txtDatafile")->text().toStdString(), path);
    QLabel* label2 = form.Label("Label2");
    EXPECT_TRUE(label2->isVisible());
    EXPECT_EQ(label2->text(), "Completed.\nTotal time = 0 sec.");
    EXPECT_EQ(label2->font().pixelSize(), 53);  // 40 points
    EXPECT_FALSE(form.Label("Image1")->isVisible());
    EXPECT_FALSE(form.Label("Label4")->isVisible());
    EXPECT_FALSE(form.Label("Label14")->isVisible());
    EXPECT_EQ(form.SplashShowing(), "No");
    EXPECT_EQ(form.screen().beeps_sounded(), 1);
    EXPECT_TRUE(windows.end_codes.empty());
    EXPECT_FALSE(windows.vater.isVisible());

    // A later tick does not bring the option list back over the results.
    form.Timer1()->stop();
    windows.clock.Advance(std::chrono::seconds(30));
    form.Timer1_Timer();
    EXPECT_FALSE(form.Label("Label14")->isVisible());
    EXPECT_TRUE(label2->isVisible());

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

// 2,000 samples: both long steps show their progress in Label2 twice, painted
// at once while the event loop waits.
TEST(A5Run, ProgressIsPaintedWithoutTheEventLoop) {
    std::vector<korvex::testing::RecordSample> samples;
    for (int s = 0; s < 2000; ++s) {
        samples.push_back({{1 + s % 3, 1 + (s / 3) % 3, 1 + (s / 9) % 3}, s % 2 ? "1.5" : "2"});
    }
    korvex::testing::TempDir folder;
    const std::string path = folder.Write(kRecordFile, korvex::testing::RecordFileText(samples));
    Windows windows;
    windows.form->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes)
        .Press(QB::Yes)
        .Choose(QString::fromStdString(path))
        .Type(QStringLiteral("1.5"))
        .Press(QB::Ok);
    ClickA5(*windows.form);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    EXPECT_EQ(windows.form->Label("Label2")->text(), "Completed.\nTotal time = 0 sec.");
    // Each composition beeps when it comes up again; a run this short sounds
    // only a few of the beeps asked for.
    EXPECT_GE(windows.form->screen().beeps_asked(), 5);
    EXPECT_GE(windows.form->screen().beeps_sounded(), 1);
    EXPECT_LT(windows.form->screen().beeps_sounded(), windows.form->screen().beeps_asked());
    EXPECT_TRUE(windows.end_codes.empty());
}

TEST(A5Run, NoInTheExplanationShowsOnlyTheLabels) {
    Windows windows;
    windows.form->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes).Press(QB::No);
    ClickA5(*windows.form);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    EXPECT_FALSE(windows.form->Label("Image1")->isVisible());
    EXPECT_TRUE(windows.form->Label("Label4")->isVisible());
    EXPECT_TRUE(windows.form->Label("Label14")->isVisible());
    EXPECT_EQ(windows.form->SplashShowing(), "No");
    EXPECT_EQ(windows.form->state().RunConfirmed, "No");
}

TEST(A5Run, EscInTheOptionDialogStartsTheSpecificSampleCalculation) {
    Windows windows;
    windows.form->show();
    ModalAnswerer answerer;
    answerer.Escape().CancelInput();
    ClickA5(*windows.form);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].title, kSampleTitle);
    EXPECT_EQ(windows.form->state().RunConfirmed, "No");
    EXPECT_TRUE(windows.end_codes.empty());
}

TEST(A5Run, CancelInTheCorrectionDialogEndsTheProgramWithoutVater) {
    korvex::testing::TempDir folder;
    const std::string path = CopyFixture(folder, "Old version of KORVEX_11_Bootstrap samples.txt");
    Windows windows;
    windows.form->show();
    ModalAnswerer answerer;
    answerer.Press(QB::Yes).Press(QB::Yes).Choose(QString::fromStdString(path)).Press(QB::Cancel);
    ClickA5(*windows.form);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(answerer.unexpected(), 0);
    ASSERT_EQ(answerer.seen().size(), 4u);
    EXPECT_EQ(answerer.seen()[3].title, kCorrectionTitle);
    EXPECT_EQ(answerer.seen()[3].buttons, QB::Yes | QB::No | QB::Cancel);
    EXPECT_EQ(answerer.seen()[3].icon, QB::NoIcon);
    ASSERT_EQ(windows.end_codes.size(), 1u);
    // The program ends: closing the window no longer opens Vater.
    windows.form->close();
    EXPECT_FALSE(windows.vater.isVisible());
}

}  // namespace
}  // namespace korvex::app::testing
