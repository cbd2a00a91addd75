// File names in kuvro-convert: ':' and '\' are bytes of a name on this
// system, and names in messages are quoted so that each stays on its line.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "QuotedName.h"
#include "RunTool.h"
#include "TempDir.h"

namespace {

// file is the raw name and shown is what QuotedName must return for it.
struct QuoteCase {
    const char* name;
    std::string file;
    std::string shown;
};

class QuoteName : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteName, AsGnuToolsShowIt)
{
    EXPECT_EQ(QuotedName(GetParam().file), GetParam().shown);
}

// Plain names and ':' stay bare. A space, backslash or apostrophe brings single quotes. Control
// bytes, invalid UTF-8 and C1 controls go into $'…' as octal, one byte at a time: 0xFF becomes
// \377, and U+009B (bytes c2 9b) becomes \302\233.
INSTANTIATE_TEST_SUITE_P(Names, QuoteName, testing::Values(
    QuoteCase{"Plain", "dir/face-1_2.tim", "dir/face-1_2.tim"},
    QuoteCase{"ColonAndBackslashPlain", "12:30.tim", "12:30.tim"},
    QuoteCase{"Backslash", "back\\slash.tim", "'back\\slash.tim'"},
    QuoteCase{"Space", "my face.tim", "'my face.tim'"},
    QuoteCase{"Newline", "a\nb.tim", "'a'$'\\n''b.tim'"},
    QuoteCase{"Escape", "\033[31mred.tim", "$'\\033''[31mred.tim'"},
    QuoteCase{"TabAtEnd", "a\t", "'a'$'\\t'"},
    QuoteCase{"TwoControls", "a\r\x01", "'a'$'\\r\\001'"},
    QuoteCase{"Apostrophe", "it's.tim", "'it'\\''s.tim'"},
    QuoteCase{"Utf8", "絵.tim", "絵.tim"},
    QuoteCase{"Utf8WithSpace", "絵 2.tim", "'絵 2.tim'"},
    QuoteCase{"InvalidUtf8", "bad\xff.tim", "'bad'$'\\377''.tim'"},
    QuoteCase{"C1Control", "a\xc2\x9b" "b", "'a'$'\\302\\233''b'"},
    QuoteCase{"Empty", "", "''"}),
    CaseName());

// Missing inputs with such names: one line each, as QuotedName shows them.
TEST(ConvertNames, EachMessageKeepsItsLine)
{
    TempDir dir;
    // None of these files exists. Each name holds a newline, an escape sequence, a tab or an
    // invalid byte that would otherwise split or alter its line.
    const std::vector<std::string> names = {"new\nline.tim", "\033]0;title\a.tim", "tab\t.tim", "bad\xfe.tim"};
    // With one worker the lines are expected in argument order, so stderr is compared whole rather
    // than sorted.
    std::vector<std::string> args = {"-j", "1"};
    std::string expected;
    for (const std::string& name : names) {
        args.push_back(name);
        expected += "kuvro-convert: " + QuotedName(name) + ": cannot be read\n";
    }
    const ToolRun run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, expected);
}

// The BMP of each keeps its whole name.
TEST(ConvertNames, ColonAndBackslashAreNotSeparators)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    const std::vector<std::string> inputs = {"12:30.tim", "x:30.tim", "back\\slash.tim"};
    std::set<std::string> expectedTree = {"out"};
    for (const std::string& input : inputs) {
        // The single pixel is the name's length (9, 8 and 14), so each BMP differs from the
        // others.
        writeFile(dir / input, fixture::tim16(1, 1, {static_cast<uint16_t>(input.size())}));
        expectedTree.insert(input);
        // Only ".tim" is cut off, so "12:30.tim" must give out/12:30.bmp. A file named after the
        // text past ':' or '\' would show up in the tree.
        expectedTree.insert("out/" + input.substr(0, input.size() - 4) + ".bmp");
    }
    std::vector<std::string> args = {"-o", "out"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    const ToolRun run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(treeOf(dir.path()), expectedTree);
    for (const std::string& input : inputs)
        EXPECT_EQ(readFile(dir / ("out/" + input.substr(0, input.size() - 4) + ".bmp")), decodedBmp(dir / input))
            << input;
}

} // namespace
