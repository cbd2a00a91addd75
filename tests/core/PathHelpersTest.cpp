#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "PathHelpers.h"

namespace {

struct BaseNameCase {
    const char* path;
    const char* base;
};

std::ostream& operator<<(std::ostream& os, const BaseNameCase& c)
{
    return os << '"' << c.path << '"';
}

class ExtractBaseNameTest : public testing::TestWithParam<BaseNameCase> {};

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
    BaseNameCase{"D:\\tim\\face.tim", "face.tim"},
    BaseNameCase{"D:face.tim", "face.tim"},
    BaseNameCase{"face.tim", "face.tim"},
    BaseNameCase{"D:\\tim\\", ""},
    BaseNameCase{"", ""},
    BaseNameCase{"A:TEST.TIM", "TEST.TIM"},
    BaseNameCase{"/home/user/tims/title.tim", "title.tim"},
    BaseNameCase{"tims/a\\b:c/d.tim", "d.tim"},
    BaseNameCase{"/", ""},
    BaseNameCase{"/home/ユーザー/絵.tim", "絵.tim"}));

struct StripCase {
    const char* path;
    const char* stripped;
};

std::ostream& operator<<(std::ostream& os, const StripCase& c)
{
    return os << '"' << c.path << '"';
}

class StripExtensionTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripExtensionTest, CutsAtTheLastDotOfTheLastComponent)
{
    const StripCase& c = GetParam();
    char dest[256];
    std::memset(dest, 'x', sizeof dest);
    StripExtension(dest, c.path);
    EXPECT_STREQ(dest, c.stripped);
}

INSTANTIATE_TEST_SUITE_P(Paths, StripExtensionTest, testing::Values(
    StripCase{"D:\\tim\\face.tim", "D:\\tim\\face"},
    StripCase{"face.tar.tim", "face.tar"},
    StripCase{"face.", "face"},
    StripCase{"face", "face"},
    StripCase{".tim", ".tim"},
    StripCase{"", ""},
    StripCase{"D:\\images\\a.b.tim", "D:\\images\\a.b"},
    // A dot in a folder name is never taken for the extension.
    StripCase{"D:\\a.b\\face", "D:\\a.b\\face"},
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

} // namespace
