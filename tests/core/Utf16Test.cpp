/*
 * Checks conversion between UTF-8 and UTF-16 wide strings with two parameterized tables. Each row
 * of the first must convert both ways to exactly the listed code units. Each row of the second is
 * bytes that Utf8ToUtf16 must refuse. CaseName turns each row's name into its test name. Unpaired
 * surrogates are expected to pass through as three-byte sequences in both directions. A surrogate
 * pair written as two such sequences is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "Utf16.h"

namespace {

// Texts that convert, both ways, with their UTF-16 code units.
struct RoundTrip {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

class Utf16RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays)
{
    const RoundTrip& c = GetParam();
    // Starting from non-empty text shows that a successful conversion replaces the output rather
    // than appending to it.
    std::wstring wide = L"stale";
    // ASSERT stops the test here, so the comparison below is never made against the output of a
    // failed conversion.
    ASSERT_TRUE(Utf8ToUtf16(c.utf8, wide));
    EXPECT_EQ(wide, c.utf16);
    // The reverse direction starts from the table's code units, not from wide, so each function is
    // checked against the table on its own, not only as the other's inverse.
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16RoundTrip, testing::Values(
    RoundTrip{"Empty", "", L""},
    RoundTrip{"Ascii", "C:\\tims\\face.tim", L"C:\\tims\\face.tim"},
    RoundTrip{"TwoBytes", "caf\xC3\xA9", std::wstring{L'c', L'a', L'f', 0xE9}},
    // "ＭＳ Ｐゴシック": full-width letters and katakana, three bytes each.
    RoundTrip{"Japanese", "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
              std::wstring{0xFF2D, 0xFF33, L' ', 0xFF30, 0x30B4, 0x30B7, 0x30C3, 0x30AF}},
    RoundTrip{"Supplementary", "\xF0\x9D\x84\x9E", std::wstring{0xD834, 0xDD1E}},
    RoundTrip{"LargestCodePoint", "\xF4\x8F\xBF\xBF", std::wstring{0xDBFF, 0xDFFF}},
    // NTFS allows unpaired surrogates in names; they travel as three bytes.
    RoundTrip{"LoneHighSurrogate", "a\xED\xA0\x80z", std::wstring{L'a', 0xD800, L'z'}},
    RoundTrip{"LoneLowSurrogate", "\xED\xB0\x80", std::wstring{0xDC00}},
    RoundTrip{"LowBeforeHigh", "\xED\xB0\x80\xED\xA0\x80", std::wstring{0xDC00, 0xD800}},
    RoundTrip{"EmbeddedZero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    CaseName());

// Bytes that are no UTF-8: refused, never guessed at.
struct Refusal {
    const char* name;
    std::string utf8;
};

class Utf16Refusal : public testing::TestWithParam<Refusal> {};

TEST_P(Utf16Refusal, GivesFalseAndNothing)
{
    // The stale text lets the check below tell an emptied output from one left untouched.
    std::wstring wide = L"stale";
    EXPECT_FALSE(Utf8ToUtf16(GetParam().utf8, wide));
    // On refusal the output must be empty: neither the old text nor whatever was converted before
    // the bad byte.
    EXPECT_TRUE(wide.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf16Refusal, testing::Values(
    Refusal{"StrayContinuation", "a\x80"},
    Refusal{"Latin1", "caf\xE9"},
    Refusal{"ShiftJis", "\x83\x65\x83\x58\x83\x67"},
    Refusal{"TruncatedAtEnd", "\xE3\x82"},
    Refusal{"TruncatedBeforeAscii", "\xE3\x82z"},
    Refusal{"OverlongSlash", "\xC0\xAF"},
    Refusal{"OverlongThreeBytes", "\xE0\x80\xAF"},
    Refusal{"BeyondUnicode", "\xF4\x90\x80\x80"},
    Refusal{"FiveByteLead", "\xF8\x88\x80\x80\x80"},
    // A pair must be written as one four-byte sequence.
    Refusal{"PairAsTwoSequences", "\xED\xA0\x80\xED\xB0\x80"}),
    CaseName());

TEST(Utf16ToUtf8, HighSurrogateAtTheEndStaysAlone)
{
    // A high surrogate with nothing after it is written as its own three-byte sequence rather than
    // dropped or refused.
    EXPECT_EQ(Utf16ToUtf8(std::wstring{L'x', 0xDBFF}), "x\xED\xAF\xBF");
}

} // namespace
