// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows zip's README.txt lists korvex-cli's commands with their
// options; it must name exactly those that korvex-cli --help-all lists, so
// that it cannot drift from the program.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/cli_process.h"
#include "support/test_files.h"

namespace korvex {
namespace {

using Options = std::map<std::string, std::set<std::string>>;  // command -> its options

std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex kOption("--[a-z0-9][a-z0-9-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
         it != std::sregex_iterator(); ++it) {
        options.insert(it->str());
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
    // "  korvex-cli --version": the program's own options (command "").
    static const std::regex kEntry("^  korvex-cli ([a-z0-9]*)( .*|--.*)?$");
    std::smatch entry;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, entry, kEntry)) command = entry[1];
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
