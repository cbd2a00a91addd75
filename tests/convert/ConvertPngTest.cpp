// kuvro-convert end to end: PNG output and the choice of palette.

#include <gtest/gtest.h>

#include <filesystem>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"
#include "TimCheck.h"
#include "TimPng.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// The PNG the encoder makes of tim with palette and alpha.
Bytes encodedPng(const Bytes& tim, int32_t palette, AlphaMode alpha)
{
    // Builds the reference PNG directly. CheckTim fills the layout, then TimPng encodes with the
    // given palette and alpha. An empty result means either step failed.
    TimLayout layout;
    if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK)
        return {};
    TimPng png;
    // Make returns nonzero on failure; bytes() and size() are read only after it succeeds.
    if (png.Make(tim.data(), layout, palette, alpha) != 0)
        return {};
    return Bytes(png.bytes(), png.bytes() + png.size());
}

// The BMP the decoder makes of tim with palette.
Bytes decodedBmpWith(const Bytes& tim, int32_t palette)
{
    CKuvro decoder;
    // MakeBitmap runs only if LoadBytes returned 0; either failure gives an empty result.
    if (decoder.LoadBytes(tim.data(), tim.size()) != 0 || decoder.MakeBitmap(palette) != 0)
        return {};
    return Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
}

struct PngModeCase {
    const char* name;
    std::vector<std::string> options;
    // The alpha the reference encoder is given; it must match what options asks for.
    AlphaMode alpha;
};

// One kind of picture written in one mode: "16bit_3x2_stp".
struct KindAndMode {
    std::string name;
    // The picture, as in the BMP tests.
    KindCase kind;
    PngModeCase mode;
};

// The fixture is empty; it only binds KindAndMode as the parameter.
class ConvertPng : public testing::TestWithParam<KindAndMode> {};

TEST_P(ConvertPng, WritesTheEncodersPng)
{
    const KindCase& kind = GetParam().kind;
    const PngModeCase& mode = GetParam().mode;
    TempDir dir;
    writeFile(dir / "picture.tim", kind.tim);
    std::vector<std::string> args = mode.options;
    args.push_back("picture.tim");
    // The run happens before the layout is read, because whether it should succeed depends on the
    // picture's height.
    const ToolRun run = runConvert(args, dir.path());

    TimLayout layout;
    ASSERT_EQ(CheckTim(kind.tim.data(), kind.tim.size(), &layout), TIM_OK);
    // A picture of height 0 is refused for PNG with exit 1, one message, and no file written.
    if (layout.h == 0) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kuvro-convert: picture.tim: a PNG cannot hold a picture of height 0\n");
        EXPECT_EQ(treeOf(dir.path()), std::set<std::string>{"picture.tim"}) << "nothing written";
        return;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"picture.tim", "picture.png"}));
    // Compared with palette 0, the one used when -c is not given.
    EXPECT_EQ(readFile(dir / "picture.png"), encodedPng(kind.tim, 0, mode.alpha));
}

// Covers attached, separate and "=" spellings, and --alpha placed before --type.
const PngModeCase kPngModes[] = {
    {"default", {"-t", "png"}, AlphaMode::NONE},
    {"none", {"--type=png", "--alpha=none"}, AlphaMode::NONE},
    {"black", {"-tpng", "-ablack"}, AlphaMode::BLACK},
    {"stp", {"--alpha", "stp", "--type", "png"}, AlphaMode::STP},
};

// Every kind in every mode.
std::vector<KindAndMode> kindsAndModes()
{
    std::vector<KindAndMode> cases;
    for (const KindCase& kind : kindCases())
        for (const PngModeCase& mode : kPngModes)
            cases.push_back({std::string(kind.name) + "_" + mode.name, kind, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KindsAndModes, ConvertPng, testing::ValuesIn(kindsAndModes()), CaseName());

// Four 16-colour palettes, each entry of each palette different.
Bytes fourPalettes()
{
    // Each word is 0x0400 * p + 2 * i + 1. For example, p = 1 and i = 2 give 0x0405. 2 * i + 1 is
    // at most 31, below 0x0400, so every word of every palette differs. A BMP made with the wrong
    // palette therefore cannot match by chance.
    std::vector<uint16_t> words;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 16; ++i)
            words.push_back(static_cast<uint16_t>(0x0400 * p + 2 * i + 1));
    return fixture::timIndexed(8, words, 2, 2, fixture::sequence(8, 0x10));
}

struct PaletteCase {
    const char* name;
    std::vector<std::string> options;
    // Each output file with the palette its reference is made from.
    std::vector<std::pair<std::string, int32_t>> outputs; // file, palette
    // Empty when the conversion must succeed.
    std::string error;                                     // when not converted
};

class ConvertPalette : public testing::TestWithParam<PaletteCase> {};

TEST_P(ConvertPalette, WritesThePalettesAskedFor)
{
    const PaletteCase& c = GetParam();
    TempDir dir;
    const Bytes tim = fourPalettes();
    writeFile(dir / "m.tim", tim);
    std::vector<std::string> args = c.options;
    args.push_back("m.tim");
    const ToolRun run = runConvert(args, dir.path());

    // The tree is checked for refused runs too. A refused palette must leave only m.tim.
    std::set<std::string> expected = {"m.tim"};
    for (const auto& output : c.outputs)
        expected.insert(output.first);
    EXPECT_EQ(treeOf(dir.path()), expected);
    // A refusal exits 1 with one line naming the input.
    if (!c.error.empty()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kuvro-convert: m.tim: " + c.error + "\n");
        return;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const auto& [file, palette] : c.outputs) {
        const bool png = fs::path(file).extension() == ".png";
        // The extension picks the reference: the encoder's PNG without alpha, or the decoder's
        // BMP.
        EXPECT_EQ(readFile(dir / file), png ? encodedPng(tim, palette, AlphaMode::NONE) : decodedBmpWith(tim, palette))
            << file;
    }
}

// Palettes are numbered 0 to 3, so 4 is already out of range. "all" writes one file per palette
// with the suffix _pN. With two -c options, the later one replaces the earlier.
const PaletteCase kPaletteCases[] = {
    {"DefaultIsFirst", {}, {{"m.bmp", 0}}, ""},
    {"FirstIsTodaysBytes", {"-c", "0"}, {{"m.bmp", 0}}, ""},
    {"Second", {"-c1"}, {{"m.bmp", 1}}, ""},
    {"Last", {"--clut=3"}, {{"m.bmp", 3}}, ""},
    {"LastPng", {"--clut=3", "-t", "png"}, {{"m.png", 3}}, ""},
    {"OutOfRange", {"-c", "4"}, {}, "no palette 4: has 4 palettes"},
    {"FarOutOfRange", {"-c", "65535", "-t", "png"}, {}, "no palette 65535: has 4 palettes"},
    {"All", {"-c", "all"}, {{"m_p0.bmp", 0}, {"m_p1.bmp", 1}, {"m_p2.bmp", 2}, {"m_p3.bmp", 3}}, ""},
    {"AllPng", {"--clut=all", "--type=png"}, {{"m_p0.png", 0}, {"m_p1.png", 1}, {"m_p2.png", 2}, {"m_p3.png", 3}}, ""},
    {"LastOneWins", {"-c", "all", "-c", "2"}, {{"m.bmp", 2}}, ""},
};

INSTANTIATE_TEST_SUITE_P(Palettes, ConvertPalette, testing::ValuesIn(kPaletteCases), CaseName());

TEST(ConvertPalette, OnePaletteIsSaidInTheSingular)
{
    TempDir dir;
    // rampClut(16) makes a single palette, so -c 1 is out of range and the message uses the
    // singular.
    writeFile(dir / "one.tim", fixture::timIndexed(8, fixture::rampClut(16), 1, 1, {0, 0}));
    const ToolRun run = runConvert({"-c", "1", "one.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: one.tim: no palette 1: has 1 palette\n");
}

TEST(ConvertPalette, ClutLengthZeroHasTheFirstPaletteOnly)
{
    TempDir dir;
    // Built with a trailing 0. The checks below expect this file to hold only the first palette:
    // "all" yields only z_p0.bmp, and -c 1 is refused.
    Bytes tim = fixture::timIndexed(8, fixture::rampClut(16), 1, 1, {0, 0}, 0);
    tim[16] = 1; // the pixel block header is read at 8: W = 1
    tim[18] = 1; // H = 1
    writeFile(dir / "z.tim", tim);
    ToolRun run = runConvert({"-c", "all", "z.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"z.tim", "z_p0.bmp"}));
    // That one palette gives the same bitmap as the default decode.
    EXPECT_EQ(readFile(dir / "z_p0.bmp"), decodedBmp(dir / "z.tim"));
    // run is reused for the second command line on the same file.
    run = runConvert({"-c", "1", "z.tim"}, dir.path());
    EXPECT_EQ(run.err, "kuvro-convert: z.tim: no palette 1: has 1 palette\n");
}

TEST(ConvertPalette, SixteenBitIgnoresTheChoice)
{
    TempDir dir;
    const Bytes tim = fixture::tim16(2, 1, {0x7FFF, 0x8000});
    writeFile(dir / "d.tim", tim);
    // -f is needed because the first round has already written d.bmp. Neither "all" nor an
    // out-of-range 7 is refused.
    for (const char* clut : {"all", "7"}) {
        const ToolRun run = runConvert({"-f", "-c", clut, "d.tim"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        // A 16-bit picture gives one d.bmp and no _pN files.
        EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"d.tim", "d.bmp"})) << clut;
        EXPECT_EQ(readFile(dir / "d.bmp"), decodedBmp(dir / "d.tim"));
    }
}

TEST(ConvertPalette, ExistingPaletteFileIsKeptAndTheOthersWritten)
{
    TempDir dir;
    writeFile(dir / "m.tim", fourPalettes());
    // A file already sits at the name of palette 2's output.
    writeFile(dir / "m_p2.bmp", {'k', 'e', 'e', 'p'});
    const ToolRun run = runConvert({"-c", "all", "m.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    // The run fails with exit 1 and one message, which names the kept file.
    EXPECT_EQ(run.err, "kuvro-convert: m.tim: m_p2.bmp exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(dir / "m_p2.bmp"), (Bytes{'k', 'e', 'e', 'p'}));
    // The other three palettes are still written, even though the run reports a failure.
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"m.tim", "m_p0.bmp", "m_p1.bmp", "m_p2.bmp", "m_p3.bmp"}));
}

} // namespace
