// kuvro-convert -t tim end to end: every TIM of the tests' data and the
// samples through -t png -a stp and back is the same file; the rules of
// every output (no replacing, one line per failure, exit status) hold.

#include <gtest/gtest.h>

#include <filesystem>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"
#include "TimCheck.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Every TIM with rows that the decoder accepts, under the tests' data and
// the samples, copied into dir under a name of its own.
std::vector<std::string> copyTims(const TempDir& dir)
{
    // Only files ending in .tim are copied, and only if CheckTim accepts them. Prefixing the
    // parent folder's name keeps files with the same name in different folders apart.
    std::vector<std::string> names;
    for (const char* root : {KUVRO_TEST_DATA, KUVRO_SAMPLES}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::u8path(root))) {
            if (entry.path().extension() != ".tim")
                continue;
            const Bytes tim = readFile(entry.path().u8string());
            TimLayout layout;
            if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK || layout.h == 0)
                continue;
            const std::string name = entry.path().parent_path().filename().u8string() + "-"
                + entry.path().filename().u8string();
            writeFile(dir / name, tim);
            names.push_back(name);
        }
    }
    return names;
}

// Drops the last four characters; it relies on names from copyTims, which all end in ".tim".
std::string withExtension(const std::string& name, const char* extension)
{
    return name.substr(0, name.size() - 4) + extension;
}

// Step one writes a PNG per TIM with -a stp; step two rebuilds each TIM from its PNG into back and
// compares it byte for byte. The size check keeps the test from passing on an empty list.
TEST(ConvertTim, EveryTimThroughPngWithStpAndBackIsTheSameFile)
{
    TempDir dir;
    const std::vector<std::string> names = copyTims(dir);
    ASSERT_GE(names.size(), 20u);
    std::vector<std::string> args = {"-q", "-t", "png", "-a", "stp"};
    args.insert(args.end(), names.begin(), names.end());
    ToolRun run = runConvert(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;

    args = {"-q", "-t", "tim", "-o", "back", "-j", "3"};
    for (const std::string& name : names)
        args.push_back(withExtension(name, ".png"));
    // The output folder has to exist before the run.
    fs::create_directory(fs::u8path(dir / "back"));
    run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& name : names)
        EXPECT_EQ(readFile(dir / ("back/" + name)), readFile(dir / name)) << name;
}

// Through the BMP and back: the 16-bit samples' pixels without STP bits.
TEST(ConvertTim, ABmpMadeByKuvroGivesItsTimBack)
{
    TempDir dir;
    const Bytes tim = fixture::timIndexed(8, fixture::rampClut(16), 2, 3, fixture::sequence(12, 0x40));
    writeFile(dir / "a.tim", tim);
    ASSERT_EQ(runConvert({"a.tim"}, dir.path()).status, 0);
    fs::remove(fs::u8path(dir / "a.tim"));
    const ToolRun run = runConvert({"-t", "tim", "a.bmp"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "a.tim"), tim);
}

// status and err are the exact exit code and standard error expected; tree is checked with treeOf.
struct TimRuleCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;
    std::set<std::string> tree; // what the folder holds afterwards
};

// The folder of each case holds a.png (2 x 2, truecolour), b.bmp
// (indexed, 3 pixels wide), a.bmp, junk.png (not a picture) and old.tim.
std::vector<TimRuleCase> timRuleCases()
{
    // with() returns the starting set plus the files a case should add.
    const std::set<std::string> start = {"a.png", "a.bmp", "b.bmp", "junk.png", "old.tim"};
    auto with = [&](std::initializer_list<std::string> more) {
        std::set<std::string> tree = start;
        tree.insert(more);
        return tree;
    };
    // After a failure the run goes on: junk.png fails but a.png still gives a.tim. missing's
    // reason comes from the system and is matched by its prefix in Hold. a.png and a.bmp share the
    // output a.tim, so the second is refused. 1023 + 2 columns passes 1024.
    return {
        {"made", {"-t", "tim", "a.png"}, 0, "", with({"a.tim"})},
        {"into_folder", {"-t", "tim", "-o", "out", "a.png"}, 0, "", with({"out", "out/a.tim"})},
        {"not_a_picture", {"-t", "tim", "junk.png", "a.png"}, 1,
         "kuvro-convert: junk.png: is neither a PNG nor a BMP file\n", with({"a.tim"})},
        {"width_rule", {"-t", "tim", "b.bmp"}, 1,
         "kuvro-convert: b.bmp: is 3 pixels wide: a 4-bit TIM needs a multiple of 4\n", start},
        {"missing", {"-t", "tim", "none.png"}, 1, "", start},
        {"same_output_twice", {"-t", "tim", "a.png", "a.bmp"}, 1,
         "kuvro-convert: a.bmp: a.tim is the output of a.png already\n", with({"a.tim"})},
        {"output_is_an_input", {"-t", "tim", "old.tim"}, 1,
         "kuvro-convert: old.tim: old.tim is one of the input files\n", start},
        {"placement_refused", {"-t", "tim", "--at=1023,0", "a.png"}, 1,
         "kuvro-convert: a.png: cannot be placed: the picture (2 x 2 at 1023,0) does not fit the VRAM's 1024 x 512\n",
         start},
    };
}

class ConvertTimRules : public testing::TestWithParam<TimRuleCase> {};

// The BMP is made by the library decoder from a 16-bit TIM of width x 2, or from a 4-bit TIM with
// 4 pixels in each of 2 rows.
Bytes smallBmp(int32_t width, bool indexed)
{
    // Kuvro's own BMP of a TIM: 4-bit for indexed, 24-bit otherwise.
    const Bytes tim = indexed ? fixture::timIndexed(8, fixture::rampClut(16), 1, 2, {1, 2, 3, 4})
                              : fixture::tim16(static_cast<int16_t>(width), 2, std::vector<uint16_t>(2 * width, 0x1234));
    CKuvro decoder;
    decoder.LoadBytes(tim.data(), tim.size());
    decoder.MakeBitmap(0);
    Bytes bmp(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
    if (indexed)
        fixture::withWord(bmp, 18, static_cast<uint32_t>(width)).swap(bmp);
    return bmp;
}

TEST_P(ConvertTimRules, Hold)
{
    const TimRuleCase& c = GetParam();
    TempDir dir;
    TempDir pngs;
    // a.png is made in its own folder, so dir holds only the start files before the case runs.
    writeFile(pngs / "a.tim", fixture::tim16(2, 2, {1, 2, 3, 4}));
    ASSERT_EQ(runConvert({"-t", "png", "a.tim"}, pngs.path()).status, 0);
    writeFile(dir / "a.png", readFile(pngs / "a.png"));
    writeFile(dir / "a.bmp", smallBmp(2, false));
    writeFile(dir / "b.bmp", smallBmp(3, true));
    writeFile(dir / "junk.png", {'n', 'o', 't'});
    writeFile(dir / "old.tim", fixture::tim16(1, 1, {1}));
    // Only into_folder has -o in third place; its folder must exist before the run.
    if (c.args.size() > 2 && c.args[2] == "-o")
        fs::create_directory(fs::u8path(dir / "out"));
    const ToolRun run = runConvert(c.args, dir.path());
    EXPECT_EQ(run.status, c.status);
    if (c.name != std::string("missing"))
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_EQ(run.err.rfind("kuvro-convert: none.png: cannot be read: ", 0), 0u) << run.err;
    EXPECT_EQ(treeOf(dir.path()), c.tree);
}

INSTANTIATE_TEST_SUITE_P(Rules, ConvertTimRules, testing::ValuesIn(timRuleCases()), CaseName());

// An existing TIM is replaced only with --force.
TEST(ConvertTim, ReplacesOnlyWithForce)
{
    // a.png is made from the real TIM, then a.tim is replaced by three junk bytes. Without --force
    // the junk stays; with it, the rebuilt file must equal the original bytes.
    TempDir dir;
    const Bytes tim = fixture::tim16(2, 1, {0x1234, 0x0421});
    writeFile(dir / "a.tim", tim);
    ASSERT_EQ(runConvert({"-t", "png", "a.tim"}, dir.path()).status, 0);
    writeFile(dir / "a.tim", {1, 2, 3});
    ToolRun run = runConvert({"-t", "tim", "a.png"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: a.png: a.tim exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(dir / "a.tim"), (Bytes{1, 2, 3}));
    run = runConvert({"-t", "tim", "--force", "a.png"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "a.tim"), tim);
}

} // namespace
