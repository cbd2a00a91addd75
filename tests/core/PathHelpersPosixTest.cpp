#include "PathCases.h"

// Only '/' separates components: '\\' and ':' are bytes of the name.
INSTANTIATE_TEST_SUITE_P(PosixPaths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"D:\\tim\\face.tim", "D:\\tim\\face.tim"},
    BaseNameCase{"D:face.tim", "D:face.tim"},
    BaseNameCase{"12:30.tim", "12:30.tim"},
    BaseNameCase{"tims/a\\b:c/d.tim", "d.tim"},
    BaseNameCase{"tims/x:y.tim", "x:y.tim"},
    BaseNameCase{"tims/back\\slash.tim", "back\\slash.tim"}));

INSTANTIATE_TEST_SUITE_P(PosixPaths, StripExtensionTest, testing::Values(
    StripCase{"back\\slash.tim", "back\\slash"},
    StripCase{"x:30.tim", "x:30"},
    StripCase{"dir/a.b\\face", "dir/a"},
    StripCase{"a.b:face", "a"}));
