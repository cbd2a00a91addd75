// Where a picture given with --into goes, read from its name as --scan
// writes names: NAME@OFFSET[_pN].EXT, offset 0 and no palette otherwise.

#include <gtest/gtest.h>

#include <cstdint>

#include "CaseName.h"
#include "PutBackPlan.h"

namespace {

struct NameCase {
    const char* name;
    const char* path;
    uint64_t offset;
    int32_t palette; // -1: none named
};

const NameCase kNameCases[] = {
    {"ScanName", "edit/game@00001800.png", 0x1800, -1},
    {"ScanNameWithPalette", "edit/game@00000800_p3.png", 0x800, 3},
    {"PaletteWithoutOffset", "face_p2.bmp", 0, 2},
    {"PlainName", "face.png", 0, -1},
    {"NoExtension", "game@0000abcd", 0xABCD, -1},
    {"LastAtCounts", "a@b@00000010.tim", 0x10, -1},
    {"AtInAFolderName", "x@00000800/face.png", 0, -1},
    {"NotHex", "game@0000zz00.png", 0, -1},
    {"PaletteTooLarge", "game@00000800_p70000.png", 0, -1},
    {"UpperCaseHex", "game@0000ABCD_p1.png", 0xABCD, 1},
};

class PutBackNames : public testing::TestWithParam<NameCase> {};

TEST_P(PutBackNames, GiveTheOffsetAndPalette)
{
    const PictureTarget target = TargetOfPicture(GetParam().path);
    EXPECT_EQ(target.offset, GetParam().offset);
    EXPECT_EQ(target.palette, GetParam().palette);
}

INSTANTIATE_TEST_SUITE_P(Names, PutBackNames, testing::ValuesIn(kNameCases), CaseName());

} // namespace
