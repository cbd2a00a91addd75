#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PathCases.h"
#include "PathHelpers.h"

TEST_P(ExtractBaseNameTest, CutsAfterTheLastSeparator)
{
    const BaseNameCase& c = GetParam();
    char dest[256];
    std::memset(dest, 'x', sizeof dest);
    const int32_t n = ExtractBaseName(dest, c.path);
    EXPECT_STREQ(dest, c.base);
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(c.path)));
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"face.tim", "face.tim"},
    BaseNameCase{"", ""},
    BaseNameCase{"/home/user/tims/title.tim", "title.tim"},
    BaseNameCase{"/", ""},
    BaseNameCase{"/home/ユーザー/絵.tim", "絵.tim"}));

TEST_P(StripExtensionTest, CutsAtTheLastDotOfTheLastComponent)
{
    const StripCase& c = GetParam();
    char dest[256];
    std::memset(dest, 'x', sizeof dest);
    StripExtension(dest, c.path);
    EXPECT_STREQ(dest, c.stripped);
}

INSTANTIATE_TEST_SUITE_P(Paths, StripExtensionTest, testing::Values(
    StripCase{"face.tar.tim", "face.tar"},
    StripCase{"face.", "face"},
    StripCase{"face", "face"},
    StripCase{".tim", ".tim"},
    StripCase{"", ""},
    // A dot in a folder name is never taken for the extension.
    StripCase{"/a.b/face", "/a.b/face"},
    StripCase{"/a.b/face.tim", "/a.b/face"},
    StripCase{"dir.x/", "dir.x/"}));

TEST(PathHelpers, DestinationMayBeTheSourceItself)
{
    char path[] = "/tims/face.tim";
    StripExtension(path, path);
    EXPECT_STREQ(path, "/tims/face");
    ExtractBaseName(path, path);
    EXPECT_STREQ(path, "face");
}
