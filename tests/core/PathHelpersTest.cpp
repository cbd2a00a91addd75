/*
 * Runs the rows that hold on every system through one parameterized body each for ExtractBaseName
 * and StripExtension, then checks that both helpers may write over their own input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PathCases.h"
#include "PathHelpers.h"

TEST_P(ExtractBaseNameTest, CutsAfterTheLastSeparator)
{
    const BaseNameCase& c = GetParam();
    // The buffer is far longer than any row's path, so the tables never run into its end.
    char dest[256];
    // The 'x' fill makes a missing terminator or a stray byte in dest fail the string comparison.
    std::memset(dest, 'x', sizeof dest);
    const int32_t n = ExtractBaseName(dest, c.path);
    EXPECT_STREQ(dest, c.base) << c.path;
    // The returned value is the length of the whole input path, not of the base name: for "/" it
    // is 1 while the base is empty.
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(c.path))) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"Plain", "face.tim", "face.tim"},
    BaseNameCase{"Empty", "", ""},
    BaseNameCase{"Absolute", "/home/user/tims/title.tim", "title.tim"},
    BaseNameCase{"Root", "/", ""},
    BaseNameCase{"Japanese", "/home/ユーザー/絵.tim", "絵.tim"}),
    CaseName());

TEST_P(StripExtensionTest, CutsAtTheLastDotOfTheLastComponent)
{
    const StripCase& c = GetParam();
    char dest[256];
    std::memset(dest, 'x', sizeof dest);
    StripExtension(dest, c.path);
    // Only the stripped text is checked here; StripExtension's return value is not looked at.
    EXPECT_STREQ(dest, c.stripped) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, StripExtensionTest, testing::Values(
    StripCase{"TwoDots", "face.tar.tim", "face.tar"},
    StripCase{"TrailingDot", "face.", "face"},
    StripCase{"NoDot", "face", "face"},
    StripCase{"OnlyExtension", ".tim", ".tim"},
    StripCase{"Empty", "", ""},
    // A dot in a folder name is never taken for the extension.
    StripCase{"DotInFolder", "/a.b/face", "/a.b/face"},
    StripCase{"DotInFolderAndName", "/a.b/face.tim", "/a.b/face"},
    StripCase{"TrailingSeparator", "dir.x/", "dir.x/"}),
    CaseName());

TEST(PathHelpers, DestinationMayBeTheSourceItself)
{
    char path[] = "/tims/face.tim";
    StripExtension(path, path);
    EXPECT_STREQ(path, "/tims/face");
    // Chained in place: the stripped "/tims/face" then loses its folder, leaving "face".
    ExtractBaseName(path, path);
    EXPECT_STREQ(path, "face");
}
