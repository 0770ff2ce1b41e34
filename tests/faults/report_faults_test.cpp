// SPDX-License-Identifier: GPL-3.0-or-later
// Reports that cannot be written: a report name taken by a folder, a folder
// without write permission, a full disk. The run ends with an error box that
// names the report and the reason, and every report left behind is whole.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "common/number_text.h"
#include "faults/fault_support.h"
#include "support/test_files.h"

namespace korvex::testing {
namespace {

namespace fs = std::filesystem;

// When a report cannot be created or written, the reports open beside it at
// that moment (the specific-R0 listing when the zero-R0 listing cannot be
// created; "_2_A5.txt" when the coefficient file cannot be created; both
// listings on a full disk) are removed, never left cut short.
constexpr bool kUnfinishedReportsRemain = false;

// The reports of a run that could write them all, by file name.
std::map<std::string, std::string> WholeReports(const std::string& record_text, double r0) {
    TempDir roomy;
    const std::string path = roomy.Write("record.txt", record_text);
    A5Run run;
    RunA5(run, path, StandardNumberText(r0));
    std::map<std::string, std::string> reports;
    for (const fs::path& report : ReportPaths(path, r0))
        reports[report.filename()] = ReadFile(report);
    return reports;
}

// Every report present is byte for byte the whole report.
void ExpectOnlyWholeReports(const std::string& path, double r0,
                            const std::map<std::string, std::string>& whole,
                            const fs::path& blocked = {}) {
    for (const fs::path& report : ReportPaths(path, r0)) {
        if (report == blocked || !fs::is_regular_file(report)) continue;
        EXPECT_EQ(ReadFile(report), whole.at(report.filename())) << report << " is not whole";
    }
}

void ExpectErrorBox(const A5Run& run, const std::string& names, const std::string& reason) {
    ASSERT_EQ(run.screen.ended, 1);
    const ShownBox& box = run.screen.boxes.back();
    EXPECT_EQ(box.icon, Icon::kCritical);
    EXPECT_NE(box.text.find(names), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(reason), std::string::npos) << box.text;
}

TEST(ReportFaultsTest, AReportNameTakenByAFolderEndsTheRunWithItsPath) {
    const std::string text = SameR0Record(20, 4);
    const auto whole = WholeReports(text, 1.5);
    for (int blocked = 0; blocked < 4; ++blocked) {
        TempDir dir;
        const std::string path = dir.Write("record.txt", text);
        const fs::path report = ReportPaths(path, 1.5)[static_cast<std::size_t>(blocked)];
        fs::create_directory(report);
        const std::uint64_t before = Checksum(path);
        A5Run run;
        RunA5(run, path, "1.5");
        SCOPED_TRACE(report.filename().string());
        ExpectErrorBox(run, report.string(), "Is a directory");
        if (!kUnfinishedReportsRemain) ExpectOnlyWholeReports(path, 1.5, whole, report);
        EXPECT_EQ(Checksum(path), before);
    }
}

TEST(ReportFaultsTest, AFolderWithoutWritePermissionEndsTheRunBeforeAnyReport) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "runs as root, where folder permissions do not stop writes";
    TempDir dir;
    const std::string path = dir.Write("record.txt", SameR0Record(5, 3));
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    A5Run run;
    RunA5(run, path, "1.5");
    ExpectErrorBox(run, ReportPaths(path, 1.5)[0].string(), "Permission denied");
    for (const fs::path& report : ReportPaths(path, 1.5)) EXPECT_FALSE(fs::exists(report));
}

// A small memory file system, unmounted at the end.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& where, const char* size) : where_(where) {
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

  private:
    fs::path where_;
    bool mounted_ = false;
};

TEST(ReportFaultsTest, AFullDiskEndsTheRunAndLeavesNoHalfReport) {
    TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directory(disk);
    const SmallDisk small(disk, "size=64k");
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    // 700 samples with the specific R0: the record file fits, the listings do not.
    const std::string text = SameR0Record(700, 8);
    const auto whole = WholeReports(text, 1.5);
    const std::string path = (disk / "record.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.flush()) << "the record file does not fit on the small disk";
    }
    const std::uint64_t before = Checksum(path);
    A5Run run;
    RunA5(run, path, "1.5");
    ExpectErrorBox(run, "_A5.txt", "No space left on device");
    if (!kUnfinishedReportsRemain) ExpectOnlyWholeReports(path, 1.5, whole);
    EXPECT_EQ(Checksum(path), before);
}

}  // namespace
}  // namespace korvex::testing
