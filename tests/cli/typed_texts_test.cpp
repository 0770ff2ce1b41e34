// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli reads typed numbers and sample lists as the table of typed
// texts says, the table the engine's and the page's tests read too.

#include "support/typed_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_process.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using testing::Outcome;
using testing::RunCli;
using testing::TempDir;

// Each number case runs r0 on the table's sample file with the typed text as --near; exit code 0
// is expected when the table gives the text a value, 2 when it gives none.
TEST(KorvexCliTypedTexts, NumbersAreReadAsTheTableSays) {
    TempDir dir;
    const std::string file =
        dir.Write("cohort.txt", testing::ReadFile(testing::TypedTextsTable().sample_lists_file));
    for (const testing::TypedNumberCase& typed : testing::TypedTextsTable().numbers) {
        // "--near=TEXT", so that a text such as "-Infinity" is not taken for an option.
        const Outcome run = RunCli(dir, {"r0", file, "--near=" + typed.text});
        EXPECT_EQ(run.exit_code, typed.value ? 0 : 2) << '"' << typed.text << '"' << run.err;
    }
}

// Each sample-list case passes its numbers to the sample command and checks the exit code, which
// samples are printed and the error text against the table.
TEST(KorvexCliTypedTexts, SampleListsEndAsTheTableSays) {
    const testing::TypedTexts& table = testing::TypedTextsTable();
    for (const testing::SampleListCase& test : table.sample_lists) {
        TempDir dir;
        const std::string file =
            dir.Write("cohort.txt", testing::ReadFile(table.sample_lists_file));
        // "--" ends the options, so a number beginning with a hyphen is read as a sample, not an
        // option.
        std::vector<std::string> arguments = {"sample", file, "--"};
        arguments.insert(arguments.end(), test.numbers.begin(), test.numbers.end());
        const Outcome run = RunCli(dir, arguments);
        const bool fails = test.refused || test.not_found;
        EXPECT_EQ(run.exit_code, fails ? 2 : 0) << test.Name() << run.err;
        std::string lines;
        // The expected starts, in order: found {3, 7} gives "Sample 3: Sample 7: ".
        for (const int sample : test.found) lines += "Sample " + std::to_string(sample) + ": ";
        std::string starts;
        // Collects each output line's text up to and including its first ": ", so only the sample
        // labels are compared, not what follows them.
        for (std::size_t at = 0; at < run.out.size(); at = run.out.find('\n', at) + 1) {
            starts += run.out.substr(at, run.out.find(": ", at) + 2 - at);
        }
        EXPECT_EQ(starts, lines) << test.Name() << run.out;
        // A refused list names the exact text that was not a number.
        if (test.refused) {
            EXPECT_NE(run.err.find("expects a number, got \"" + *test.refused + "\""),
                      std::string::npos)
                << run.err;
        }
        if (test.not_found) {
            EXPECT_NE(run.err.find("Bootstrap sample " + *test.not_found + " was not found."),
                      std::string::npos)
                << run.err;
        }
        // A list that neither is refused nor misses a sample writes nothing to stderr.
        if (!fails) {
            EXPECT_EQ(run.err, "") << test.Name();
        }
    }
}

}  // namespace
}  // namespace korvex
