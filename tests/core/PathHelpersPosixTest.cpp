/*
 * Posix rows for the shared base-name and strip tables: only '/' splits components here, so
 * backslashes and colons stay inside names, and a path with no slash comes back whole.
 */
#include "PathCases.h"

// Only '/' separates components: '\\' and ':' are bytes of the name.
INSTANTIATE_TEST_SUITE_P(PosixPaths, ExtractBaseNameTest, testing::Values(
    BaseNameCase{"Backslashes", "D:\\tim\\face.tim", "D:\\tim\\face.tim"},
    BaseNameCase{"DriveLetter", "D:face.tim", "D:face.tim"},
    BaseNameCase{"ColonInName", "12:30.tim", "12:30.tim"},
    BaseNameCase{"BackslashAndColonInFolder", "tims/a\\b:c/d.tim", "d.tim"},
    BaseNameCase{"ColonAfterSlash", "tims/x:y.tim", "x:y.tim"},
    BaseNameCase{"BackslashAfterSlash", "tims/back\\slash.tim", "back\\slash.tim"}),
    CaseName());

// "dir/a.b\\face" loses ".b\\face", because that whole tail is its last component.
INSTANTIATE_TEST_SUITE_P(PosixPaths, StripExtensionTest, testing::Values(
    StripCase{"BackslashInName", "back\\slash.tim", "back\\slash"},
    StripCase{"ColonInName", "x:30.tim", "x:30"},
    StripCase{"BackslashAfterDot", "dir/a.b\\face", "dir/a"},
    StripCase{"ColonAfterDot", "a.b:face", "a"}),
    CaseName());
