#include "PathCases.h"

// '\\' and ':' separate components as '/' does.
INSTANTIATE_TEST_SUITE_P(Win32Paths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"Backslashes", "D:\\tim\\face.tim", "face.tim"},
    BaseNameCase{"DriveLetter", "D:face.tim", "face.tim"},
    BaseNameCase{"TrailingBackslash", "D:\\tim\\", ""},
    BaseNameCase{"UpperCase", "A:TEST.TIM", "TEST.TIM"},
    BaseNameCase{"MixedSeparators", "tims/a\\b:c/d.tim", "d.tim"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Win32Paths, StripExtensionTest, testing::Values(
    StripCase{"Backslashes", "D:\\tim\\face.tim", "D:\\tim\\face"},
    StripCase{"TwoDots", "D:\\images\\a.b.tim", "D:\\images\\a.b"},
    // A dot in a folder name is never taken for the extension.
    StripCase{"DotInFolder", "D:\\a.b\\face", "D:\\a.b\\face"}),
    CaseName());
