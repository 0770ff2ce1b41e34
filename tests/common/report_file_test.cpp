// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::ReadFile;
using testing::TempDir;

// The throw leaves the try block while the second and third reports are still open, so their
// destructors run during unwinding; the expectations below require that the default report is
// deleted, the kKeep report stays on disk with its partial text, and the report closed before the
// throw is untouched.
TEST(ReportFile, AFailingRunRemovesOrKeepsWhatItLeftUnfinished) {
    TempDir dir;
    const auto closed = dir.path() / "closed.txt";
    const auto removed = dir.path() / "removed.txt";
    const auto kept = dir.path() / "kept.txt";
    try {
        ReportFile whole(closed.string());
        whole.Write("all\r\n");
        whole.Close();
        ReportFile unfinished(removed.string());
        unfinished.Write("half");
        ReportFile growing(kept.string(), IfUnfinished::kKeep);
        growing.Write("entry 1\r\n");
        throw AnalysisError("the run fails");
    } catch (const AnalysisError&) {
    }
    // Closing before the failure fixes the text, so the whole line, CRLF included, must still be
    // there.
    EXPECT_EQ(ReadFile(closed), "all\r\n");
    EXPECT_FALSE(std::filesystem::exists(removed));
    EXPECT_EQ(ReadFile(kept), "entry 1\r\n");
}

TEST(ReportFile, FailuresNameThePathAndTheReason) {
    TempDir dir;
    // The folder is never created, so opening the report must fail in the constructor itself.
    const std::string path = (dir.path() / "no such folder" / "r.txt").string();
    try {
        ReportFile report(path);
        // Reached only when the constructor did not throw.
        FAIL() << "created";
    } catch (const ReportWriteError& error) {
        // The message must quote the path and then give the system's reason.
        EXPECT_EQ(std::string(error.what()),
                  "The report file \"" + path + "\" cannot be created: No such file or directory.");
    }
}

}  // namespace
}  // namespace korvex
