// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/base_name.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// A relative name of exactly `length` characters: letters, then ".txt".
std::string NameOfLength(std::size_t length) {
    std::string name;
    for (std::size_t i = 0; name.size() + 4 < length; ++i) name += static_cast<char>('a' + i % 26);
    return (name + ".txt").substr(0, length);
}

// length of a relative name without folder, the base the A5 rule gives
struct LengthCase {
    std::size_t length;
    const char* base;
};

const LengthCase kLengthCases[] = {
    {5, "a"},  // "a.txt": no rule, so the name without its extension
    {10, "abcdef"},
    {11, "a"},
    {15, "abcde"},
    {19, "abcdefghi"},
    {20, "abcdefghijklmnop"},
    {21, "a"},
    {25, "abcde"},
    {27, "abcdefg"},
    {28, "abcdefghijklmnopqrstuvwx"},
    {29, "a"},
    {30, "ab"},
    {34, "abcdef"},
    {35, "abcdefghijklmnopqrstuvwxyzabcde"},
    {36, "abcde"},
    {40, "abcdefghi"},
};

TEST(OutputBaseName, CutsByLengthOrKeepsTheNameWithoutExtension) {
    for (const auto& c : kLengthCases) {
        const std::string name = NameOfLength(c.length);
        ASSERT_EQ(name.size(), c.length);
        EXPECT_EQ(OutputBaseNameFor(name, 31), c.base) << name;
    }
}

TEST(OutputBaseName, SpecificSampleRuleCuts32FromLongNames) {
    EXPECT_EQ(OutputBaseNameFor(NameOfLength(36), 32), "abcd");
    EXPECT_EQ(OutputBaseNameFor(NameOfLength(40), 32), "abcdefgh");
    EXPECT_EQ(OutputBaseNameFor(NameOfLength(30), 32), "ab");
}

// path, base for an A5 run
struct PathCase {
    const char* path;
    const char* base;
};

const PathCase kPathCases[] = {
    // Long names as the producing tool writes them: its own prefix remains.
    {"/home/eva/aphid/Aphis gossypii_11_Total bootstrap samples.txt",
     "/home/eva/aphid/Aphis gossypii"},
    {"/home/eva/aphid/Cohort A_11A_Total bootstrap samples.txt", "/home/eva/aphid/Cohort A_"},
    // Short names in deep folders: the cut would reach into the folder.
    {"/home/u/data/short.txt", "/home/u/data/short"},
    {"/home/eva/projects/x/b.txt", "/home/eva/projects/x/b"},          // 26: first 6 is a folder
    {"/var/data/2026/boot.csv", "/var/data/2026/boot"},                // 23
    {"/home/eva/projects/aphid/r.txt", "/home/eva/projects/aphid/r"},  // 30
    // No rule: exactly 20, 28, 35, or 10 and fewer.
    {"/d/e/abcdefghijk.txt", "/d/e/abcdefghijk"},
    {"/d/.boot", "/d/.boot"},                // a leading dot is no extension
    {"/data.d/records", "/data.d/records"},  // a dot in the folder is no extension
    {"/d/a.b.txt", "/d/a.b"},
    // Code points, not bytes: 21 characters (25 bytes), first 1 kept, which
    // reaches the folder.
    {"/ää/ääbcdefghijkl.txt", "/ää/ääbcdefghijkl"},
};

TEST(OutputBaseName, PathsBesideTheDataFile) {
    for (const auto& c : kPathCases) EXPECT_EQ(OutputBaseNameFor(c.path, 31), c.base) << c.path;
}

TEST(OutputBaseName, CountsCodePoints) {
    EXPECT_EQ(CodePointCount("äbc"), 3u);
    // 11 code points, 15 bytes: the first code point stays, whole.
    EXPECT_EQ(OutputBaseNameFor("äöüßabcdefg", 31), "ä");
}

}  // namespace
}  // namespace korvex
