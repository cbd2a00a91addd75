// kuvro-convert end to end: files it does not convert, with the one line
// it says about each and its exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "FailureCases.h"
#include "RunTool.h"
#include "TempDir.h"
#include "TimCheck.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Starts from a valid 2×2 16-bit TIM and overwrites only bytes 4 and 5, the low half of the
// little-endian flags word. Bytes 6 and 7 keep what tim16 wrote there. For example,
// withFlags(0x108) stores 0x08 then 0x01, which is why the message reads "flags 0x00000108".
Bytes withFlags(uint32_t flags)
{
    Bytes tim = fixture::tim16(2, 2, {1, 2, 3, 4});
    tim[4] = static_cast<uint8_t>(flags);
    tim[5] = static_cast<uint8_t>(flags >> 8);
    return tim;
}

// Keeps the first length bytes. A length past the end pads with zero bytes.
Bytes cut(Bytes bytes, size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Returns a maker that writes b to whatever path it is given. The lambda holds its own copy of b,
// so a temporary argument is still there when the maker runs later.
std::function<void(const std::string&)> bytes(const Bytes& b)
{
    return [b](const std::string& path) { writeFile(path, b); };
}

// Built once, on the first call, and shared by the parameterised suite and by ConvertMixed, so
// both use the same cases in the same order.
const std::vector<BadInput>& badInputs()
{
    using namespace fixture;
    // Each case is a name, a maker that creates the input at a path, and the reason expected after
    // the file name. "Missing" creates nothing and "Directory" puts a folder where the file should
    // be. In "TruncatedPixels", 4×4 16-bit pixels need 32 bytes after the first 20, and only 31
    // are kept.
    static const std::vector<BadInput> cases = withSystemCases<BadInput>(SystemBadInputs(), {
        {"Missing", [](const std::string&) {}, "cannot be read"},
        {"Directory", [](const std::string& p) { fs::create_directory(p); }, "cannot be read"},
        {"Empty", bytes({}), "not a TIM file"},
        {"Text", bytes({'h', 'e', 'l', 'l', 'o', ' ', 'T', 'I', 'M', '\n'}), "not a TIM file"},
        {"VersionByte", bytes({0x10, 0x01, 0, 0, 2, 0, 0, 0}), "not a TIM file"},
        {"Kind3", bytes(withFlags(3)), "unsupported TIM kind (flags 0x00000003)"},
        {"Kind10", bytes(withFlags(10)), "unsupported TIM kind (flags 0x0000000A)"},
        {"Kind108", bytes(withFlags(0x108)), "unsupported TIM kind (flags 0x00000108)"},
        {"ShortHeader", bytes({0x10, 0, 0, 0, 2, 0, 0}), TimStatusText(TIM_TRUNCATED_HEADER)},
        {"TruncatedPalette", bytes(timIndexed(8, rampClut(4), 1, 1, {0, 0})),
         TimStatusText(TIM_TRUNCATED_PALETTE)},
        {"TruncatedPalette8", bytes(cut(timIndexed(9, rampClut(256), 1, 1, {0, 0}), 500)),
         TimStatusText(TIM_TRUNCATED_PALETTE)},
        {"ClutPastEnd", bytes(timIndexed(8, rampClut(16), 1, 1, {0, 0}, 0x7FFFFFF0)),
         TimStatusText(TIM_TRUNCATED_HEADER)},
        {"TruncatedPixels", bytes(cut(tim16(4, 4, std::vector<uint16_t>(16, 0x1234)), 20 + 31)),
         TimStatusText(TIM_TRUNCATED_PIXELS)},
        {"WidthZero", bytes(tim16(0, 1, {})), TimStatusText(TIM_BAD_WIDTH)},
        {"HeightNegative", bytes(tim16(1, -1, {})), TimStatusText(TIM_BAD_HEIGHT)},
    });
    return cases;
}

class ConvertBadInput : public testing::TestWithParam<BadInput> {};

// Each bad input is converted alone in a fresh folder. The run must give status 1, print exactly
// one line on stderr and nothing on stdout, and write nothing.
TEST_P(ConvertBadInput, OneLineNamingTheFileAndWhy)
{
    TempDir dir;
    const std::string name = "in.tim";
    GetParam().make(dir / name);
    // The snapshot is taken after make, so the input itself (or the folder in "Directory") belongs
    // to it. Any BMP or leftover temporary file would change the tree.
    const std::set<std::string> before = treeOf(dir.path());

    // Running inside dir with a relative name makes the message show "in.tim" exactly as it was
    // given.
    const ToolRun run = runConvert({name}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: " + name + ": " + GetParam().reason + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(treeOf(dir.path()), before) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(Inputs, ConvertBadInput, testing::ValuesIn(badInputs()), CaseName());

// Splits on '\n' without the newline, so a trailing newline adds no empty line. Sorting lets the
// comparison ignore the order in which lines were written.
std::vector<std::string> sortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Every bad input in one run among good ones: each bad one gets its line,
// the good ones are all converted, and the status is 1. With one worker
// every bad file comes to a decoder that holds a good one from before.
TEST(ConvertMixed, GoodOnesConvertedBadOnesReported)
{
    // Each pass gets a fresh TempDir, so the -j2 run sees no outputs left from the -j1 run.
    for (const char* jobs : {"-j1", "-j2"}) {
        TempDir dir;
        std::vector<std::string> args = {jobs};
        std::vector<std::string> expectedLines;
        const std::vector<KindCase> kinds = kindCases();
        for (size_t i = 0; i < badInputs().size(); ++i) {
            const std::string good = "good" + std::to_string(i) + ".tim";
            // The good files cycle through kindCases. If there were three kinds, good3 would reuse
            // kind 0.
            writeFile(dir / good, kinds[i % kinds.size()].tim);
            const std::string bad = std::string("bad") + badInputs()[i].name + ".tim";
            badInputs()[i].make(dir / bad);
            // Good and bad alternate on the command line, so each bad file comes right after a
            // good one.
            args.push_back(good);
            args.push_back(bad);
            expectedLines.push_back("kuvro-convert: " + bad + ": " + badInputs()[i].reason);
        }
        // With -j2 the lines arrive in no fixed order, so both sides are sorted.
        std::sort(expectedLines.begin(), expectedLines.end());

        const ToolRun run = runConvert(args, dir.path());
        EXPECT_EQ(run.status, 1) << jobs;
        EXPECT_EQ(sortedLines(run.err), expectedLines) << jobs;
        for (size_t i = 0; i < badInputs().size(); ++i) {
            const std::string good = dir / ("good" + std::to_string(i));
            // Each good input's BMP must equal decodedBmp of its TIM, and no bad input may leave a
            // BMP.
            EXPECT_EQ(readFile(good + ".bmp"), decodedBmp(good + ".tim")) << jobs << " " << i;
            const std::string bad = dir / (std::string("bad") + badInputs()[i].name);
            EXPECT_FALSE(fs::exists(bad + ".bmp")) << jobs << " " << i;
        }
    }
}

// An existing output is kept byte for byte without --force, replaced with it.
struct OverwriteCase {
    const char* name;
    std::vector<std::string> options;
    const char* output; // relative to the working folder
    // True when the run must succeed and overwrite output; false when it must refuse and leave it
    // as it was.
    bool replaces;
};

class ConvertOverwrite : public testing::TestWithParam<OverwriteCase> {};

TEST_P(ConvertOverwrite, OnlyWithForce)
{
    const OverwriteCase& c = GetParam();
    TempDir dir;
    // "out" exists in every case, so the final tree always lists it, even where no -o is given.
    fs::create_directory(dir / "out");
    writeFile(dir / "picture.tim", fixture::tim16(3, 1, {1, 2, 3}));
    // Five bytes that cannot pass for a BMP, so a kept file and a replaced one are told apart.
    const Bytes old = {'o', 'l', 'd', 0, 0xFF};
    writeFile(dir / c.output, old);

    std::vector<std::string> args = c.options;
    args.push_back("picture.tim");
    const ToolRun run = runConvert(args, dir.path());
    if (c.replaces) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(readFile(dir / c.output), decodedBmp(dir / "picture.tim"));
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("kuvro-convert: picture.tim: ") + c.output
                               + " exists (use --force to replace it)\n");
        EXPECT_EQ(readFile(dir / c.output), old);
    }
    // The tree must be exactly these entries: no temporary file anywhere, and no picture.bmp in
    // the working folder when -o sends the output elsewhere.
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"out", "picture.tim", c.output}))
        << "no temporary file left behind";
}

// Covers both spellings of force, and -o as a separate argument as well as --output= joined to its
// value.
const OverwriteCase kOverwriteCases[] = {
    {"Kept", {}, "picture.bmp", false},
    {"KeptInOutputFolder", {"-o", "out"}, "out/picture.bmp", false},
    {"ReplacedShort", {"-f"}, "picture.bmp", true},
    {"ReplacedLong", {"--force"}, "picture.bmp", true},
    {"ReplacedInOutputFolder", {"--force", "--output=out"}, "out/picture.bmp", true},
};

INSTANTIATE_TEST_SUITE_P(Outputs, ConvertOverwrite, testing::ValuesIn(kOverwriteCases), CaseName());

// Two inputs of one run never write the same file, and no output replaces
// an input of the run, --force or not. The first input keeps the name.
// What counts is the file a name leads to, not how it is spelled: links
// and other spellings of a folder lead to the same file.
class ConvertClash : public testing::TestWithParam<ClashCase> {};

TEST_P(ConvertClash, SecondIsRefused)
{
    const ClashCase& c = GetParam();
    // Three folders; "first" is written to four inputs and "second" to up to three, so each BMP
    // shows which input it came from.
    TempDir dir;
    for (const char* folder : {"a", "b", "out"})
        fs::create_directory(dir / folder);
    const Bytes first = fixture::tim16(2, 1, {0x001F, 0x03E0});
    const Bytes second = fixture::tim16(1, 2, {0x7C00, 0x7FFF});
    for (const char* name : {"x.tim", "a/x.tim", "pic.bmp", "pic.tim"})
        writeFile(dir / name, first);
    // A file system that ignores case has no x.TIM beside x.tim.
    std::vector<const char*> seconds = {"x.tam", "b/x.tim"};
    // x.tim is already written at this point. If x.TIM is found, the file system ignores case, and
    // writing it would overwrite x.tim.
    if (!fs::exists(fs::u8path(dir / "x.TIM")))
        seconds.push_back("x.TIM");
    for (const char* name : seconds)
        writeFile(dir / name, second);
    for (const auto& [name, target] : c.symlinks)
        fs::create_symlink(target, dir / name);
    // Links the first name to the already written file named second, so both names lead to one
    // file.
    for (const auto& [name, existing] : c.hardLinks)
        fs::create_hard_link(dir / existing, dir / name);

    const ToolRun run = runConvert(c.args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(sortedLines(run.err), sortedLines(c.message)) << run.err;
    // converted holds pairs of input and expected output. Only whole pairs are checked, and an
    // empty list checks none.
    for (size_t i = 0; i + 1 < c.converted.size(); i += 2)
        EXPECT_EQ(readFile(dir / c.converted[i + 1]), decodedBmp(dir / c.converted[i])) << c.converted[i];
    for (const char* name : {"x.tim", "a/x.tim", "pic.bmp", "pic.tim"})
        EXPECT_EQ(readFile(dir / name), first) << name << ": inputs stay untouched";
    for (const char* name : seconds)
        EXPECT_EQ(readFile(dir / name), second) << name << ": inputs stay untouched";
}

// Example: in SameFileTwice, x.tim and ./x.tim are one file, so the second is refused and its
// output is shown as spelled, "./x.bmp". In OutputIsAnotherInput both are refused and nothing is
// converted.
const std::vector<ClashCase>& clashCases()
{
    static const std::vector<ClashCase> cases = withSystemCases<ClashCase>(SystemClashCases(), {
    {"SameBaseNameInOutputFolder", {"-o", "out", "a/x.tim", "b/x.tim"}, {"a/x.tim", "out/x.bmp"},
     "kuvro-convert: b/x.tim: out/x.bmp is the output of a/x.tim already\n"},
    {"SameStemForced", {"-f", "x.tim", "x.tam"}, {"x.tim", "x.bmp"},
     "kuvro-convert: x.tam: x.bmp is the output of x.tim already\n"},
    {"SameFileTwice", {"x.tim", "./x.tim"}, {"x.tim", "x.bmp"},
     "kuvro-convert: ./x.tim: ./x.bmp is the output of x.tim already\n"},
    {"OutputIsTheInput", {"-f", "pic.bmp"}, {},
     "kuvro-convert: pic.bmp: pic.bmp is one of the input files\n"},
    {"OutputIsAnotherInput", {"-f", "pic.tim", "pic.bmp"}, {},
     "kuvro-convert: pic.bmp: pic.bmp is one of the input files\n"
     "kuvro-convert: pic.tim: pic.bmp is one of the input files\n"},
    {"OutputIsAHardLinkToTheInput", {"-f", "x.tim"}, {},
     "kuvro-convert: x.tim: x.bmp is one of the input files\n", {}, {{"x.bmp", "x.tim"}}},
    });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Runs, ConvertClash, testing::ValuesIn(clashCases()), CaseName());

} // namespace
