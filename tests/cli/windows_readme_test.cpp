// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows zip's README.txt lists korvex-cli's commands with their
// options; it must name exactly those that korvex-cli --help-all lists, so
// that it cannot drift from the program.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "cli/cli_process.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using Options = std::map<std::string, std::set<std::string>>;  // command -> its options

bool IsOptionLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Every "--name" in the text: two hyphens, then a letter or digit, then
// letters, digits and hyphens.
std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        if (end >= text.size() || !IsOptionLetter(text[end])) continue;
        while (end < text.size() && (IsOptionLetter(text[end]) || text[end] == '-')) ++end;
        options.insert(text.substr(at, end - at));
        at = end - 2;
    }
    return options;
}

// --help-all: the program's own options come first (command ""); then each
// command's name stands alone at the start of a line, and its options
// follow, indented, until the next command.
Options FromHelp(const std::string& help) {
    Options options;
    std::istringstream lines(help);
    std::string line;
    std::string command;
    bool commands = false;
    while (std::getline(lines, line)) {
        if (line == "Subcommands:") {
            commands = true;
            continue;
        }
        if (commands && !line.empty() && line[0] != ' ' &&
            line.find_first_of(" :") == std::string::npos) {
            command = line;
            options[command];
            continue;
        }
        options[command].merge(OptionsIn(line));
    }
    return options;
}

// The README's list of commands: each entry starts "  korvex-cli <command>",
// and its usage and description name its options.
Options FromReadme(const std::string& readme) {
    const std::size_t from = readme.find("The commands of korvex-cli");
    const std::size_t to = readme.find("\n--fix-condition answers", from);
    std::istringstream lines(readme.substr(from, to - from));
    Options options;
    std::string line;
    std::string command;
    // "  korvex-cli a5 FILE ...": a command's entry; "  korvex-cli --version":
    // the program's own options (command "").
    constexpr std::string_view kEntry = "  korvex-cli ";
    while (std::getline(lines, line)) {
        if (line.starts_with(kEntry)) {
            const std::string rest = line.substr(kEntry.size());
            std::size_t word = 0;
            while (word < rest.size() && IsOptionLetter(rest[word])) ++word;
            const std::string after = rest.substr(word);
            if (after.empty() || after.starts_with(' ') || after.starts_with("--")) {
                command = rest.substr(0, word);
            }
        }
        options[command].merge(OptionsIn(line));
    }
    return options;
}

TEST(WindowsReadme, NamesTheCommandsAndOptionsOfHelpAll) {
    testing::TempDir dir;
    const testing::Outcome help = testing::RunCli(dir, {"--help-all"});
    ASSERT_EQ(help.exit_code, 0) << help.err;
    const Options listed = FromHelp(help.out);
    ASSERT_TRUE(listed.contains("a5") && listed.contains("lambda")) << help.out;
    const Options named = FromReadme(testing::ReadFile(KORVEX_WINDOWS_README));
    for (const auto& [command, options] : listed) {
        if (command.empty()) continue;
        ASSERT_TRUE(named.contains(command)) << "README.txt lacks korvex-cli " << command;
        EXPECT_EQ(named.at(command), options) << "korvex-cli " << command;
    }
    for (const auto& [command, options] : named) {
        EXPECT_TRUE(listed.contains(command))
            << "README.txt names korvex-cli " << command << ", which --help-all does not";
    }
    // The program's own options: --version and --help-all, as --help-all has them.
    const std::set<std::string> own = {"--help-all", "--version"};
    ASSERT_TRUE(named.contains(""));
    EXPECT_EQ(named.at(""), own);
    for (const std::string& option : own) EXPECT_TRUE(listed.at("").contains(option)) << option;
}

}  // namespace
}  // namespace korvex
