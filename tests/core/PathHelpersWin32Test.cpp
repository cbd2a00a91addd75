#include "PathCases.h"

// '\\' and ':' separate components as '/' does.
INSTANTIATE_TEST_SUITE_P(Win32Paths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"D:\\tim\\face.tim", "face.tim"},
    BaseNameCase{"D:face.tim", "face.tim"},
    BaseNameCase{"D:\\tim\\", ""},
    BaseNameCase{"A:TEST.TIM", "TEST.TIM"},
    BaseNameCase{"tims/a\\b:c/d.tim", "d.tim"}));

INSTANTIATE_TEST_SUITE_P(Win32Paths, StripExtensionTest, testing::Values(
    StripCase{"D:\\tim\\face.tim", "D:\\tim\\face"},
    StripCase{"D:\\images\\a.b.tim", "D:\\images\\a.b"},
    // A dot in a folder name is never taken for the extension.
    StripCase{"D:\\a.b\\face", "D:\\a.b\\face"}));
