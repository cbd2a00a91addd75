// kuvro-convert end to end: what it writes and where.

#include <gtest/gtest.h>

#include <filesystem>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// The parameter is one KindCase from kindCases(), a picture of one kind.
class ConvertKind : public testing::TestWithParam<KindCase> {};

// With no options, the output must be byte for byte what decodedBmp makes of the same file, and
// the run must be silent.
TEST_P(ConvertKind, WritesExactlyTheDecodersBitmap)
{
    TempDir dir;
    writeFile(dir / "picture.tim", GetParam().tim);
    // An empty result means the reference decode failed. Asserting here keeps the comparison below
    // from passing against an empty file.
    const Bytes expected = decodedBmp(dir / "picture.tim");
    ASSERT_FALSE(expected.empty());

    // With no -o, the BMP is written beside the input, named picture.bmp.
    const ToolRun run = runConvert({"picture.tim"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(dir / "picture.bmp"), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConvertKind, testing::ValuesIn(kindCases()), CaseName());

// Where the BMP of one input goes, for the ways of naming the output.
struct NamingCase {
    const char* name;
    // Also where the file is written in the temporary folder.
    const char* input;             // relative to the working folder
    std::vector<std::string> args; // the command line, input included
    // Relative to the working folder; the one file the run may add.
    const char* expectedOutput;
};

// The fixture is empty; it only binds NamingCase as the parameter.
class ConvertNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(ConvertNaming, OutputGoesWhereExpected)
{
    const NamingCase& c = GetParam();
    TempDir dir;
    // out and sub.d are made before the snapshot, so they are part of "before". sub.d has a dot in
    // the folder name, for the cases where only the file name may lose its extension.
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "sub.d");
    const std::string input = c.input;
    const Bytes tim = fixture::tim16(2, 2, {1, 2, 3, 4});
    writeFile(dir / input, tim);
    // Snapshot of the folder before the run: the input and both folders.
    std::set<std::string> before = treeOf(dir.path());

    const ToolRun run = runConvert(c.args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Adding the expected name and comparing the whole tree catches both a wrong name and any
    // extra file.
    before.insert(c.expectedOutput);
    EXPECT_EQ(treeOf(dir.path()), before) << "only the expected file is new";
    // The content must equal the decoder's BMP of the same input, whatever the output name.
    EXPECT_EQ(readFile(dir / c.expectedOutput), decodedBmp(dir / input));
}

// Only the last extension is cut and it is matched in any case, so "face.TIM" gives face.bmp. A
// name that is only a dot and letters keeps them, so ".tim" gives .tim.bmp. With -o, the input's
// folder is dropped. After "--", "-f.tim" is a file, not the -f option.
const NamingCase kNamingCases[] = {
    {"ExtensionReplaced", "face.tim", {"face.tim"}, "face.bmp"},
    {"UpperCaseExtension", "face.TIM", {"face.TIM"}, "face.bmp"},
    {"OnlyLastDotCut", "a.b.tim", {"a.b.tim"}, "a.b.bmp"},
    {"NoExtension", "face", {"face"}, "face.bmp"},
    {"DotInFolderOnly", "sub.d/face", {"sub.d/face"}, "sub.d/face.bmp"},
    {"BesideInputInFolder", "sub.d/face.tim", {"sub.d/face.tim"}, "sub.d/face.bmp"},
    {"LeadingDotKept", ".tim", {".tim"}, ".tim.bmp"},
    {"OutputFolder", "sub.d/face.tim", {"-o", "out", "sub.d/face.tim"}, "out/face.bmp"},
    {"OutputFolderTwoDots", "sub.d/a.b.tim", {"-o", "out", "sub.d/a.b.tim"}, "out/a.b.bmp"},
    {"OutputFolderNoExtension", "sub.d/face", {"-o", "out", "sub.d/face"}, "out/face.bmp"},
    {"OutputFolderAttached", "face.tim", {"-oout", "face.tim"}, "out/face.bmp"},
    {"OutputFolderTrailingSlash", "face.tim", {"-o", "out/", "face.tim"}, "out/face.bmp"},
    {"OutputLongEquals", "face.tim", {"--output=out", "face.tim"}, "out/face.bmp"},
    {"OutputLongSeparate", "face.tim", {"--output", "out", "face.tim"}, "out/face.bmp"},
    {"OptionAfterFile", "face.tim", {"face.tim", "-o", "out"}, "out/face.bmp"},
    {"DashNamedFileAfterDoubleDash", "-f.tim", {"--", "-f.tim"}, "-f.bmp"},
};

// Each case becomes its own test under the Names prefix.
INSTANTIATE_TEST_SUITE_P(Names, ConvertNaming, testing::ValuesIn(kNamingCases), CaseName());

// Many files of every kind through two workers, and more workers than files.
TEST(ConvertBatch, ManyFilesAllConverted)
{
    // -j2 gives fewer workers than files; --jobs=8 runs the same batch again with a higher count.
    for (const char* jobs : {"-j2", "--jobs=8"}) {
        TempDir dir;
        std::vector<std::string> args = {jobs};
        const std::vector<KindCase> kinds = kindCases();
        // Sixty files cycle through the kinds with i % kinds.size(), so each kind appears many
        // times across the workers.
        const int count = 60;
        for (int i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i) + ".tim";
            writeFile(dir / name, kinds[i % kinds.size()].tim);
            args.push_back(name);
        }
        const ToolRun run = runConvert(args, dir.path());
        ASSERT_EQ(run.status, 0) << jobs << ": " << run.err;
        EXPECT_EQ(run.err, "") << jobs;
        for (int i = 0; i < count; ++i) {
            // The name without its extension, so .bmp and .tim can each be appended.
            const std::string name = dir / ("f" + std::to_string(i));
            EXPECT_EQ(readFile(name + ".bmp"), decodedBmp(name + ".tim")) << jobs << " file " << i;
        }
    }
}

// The bundled samples are what the generator draws, and all convert.
TEST(Samples, MatchTheGeneratorAndConvert)
{
    TempDir dir;
    // The generator writes its own copies of the samples into dir, to compare with the committed
    // ones.
    const ToolRun made = runTool(KUVRO_MAKE_SAMPLES, {dir.path()}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;

    // args[1] is a placeholder; it is replaced with dir/out before the conversion.
    std::vector<std::string> args = {"-o", dir.path()};
    // Counts the committed .tim samples by committed[4] % 10. The checks below read slots 2, 8 and
    // 9 as 16-bit, 4-bit and 8-bit, as their messages say.
    int kinds[10] = {};
    for (const auto& entry : fs::directory_iterator(KUVRO_SAMPLES)) {
        // .bin samples are only compared with the generator's, not converted.
        if (entry.path().extension() == ".bin") {
            EXPECT_EQ(readFile(entry.path().string()), readFile(dir / entry.path().filename().string()))
                << entry.path() << " differs from the generator's";
            continue;
        }
        if (entry.path().extension() != ".tim")
            continue;
        const std::string name = entry.path().filename().string();
        const Bytes committed = readFile(entry.path().string());
        EXPECT_EQ(committed, readFile(dir / name)) << name << " differs from the generator's";
        // At least 8 bytes, so committed[4] is in range.
        ASSERT_GE(committed.size(), 8u);
        ++kinds[committed[4] % 10];
        args.push_back(entry.path().string());
    }
    EXPECT_GE(kinds[2], 2) << "16-bit samples";
    EXPECT_GE(kinds[8], 2) << "4-bit samples";
    EXPECT_GE(kinds[9], 2) << "8-bit samples";

    // dir/out is removed and made again, so it holds only this run's BMPs.
    fs::remove_all(dir / "out");
    args[1] = dir / "out";
    fs::create_directories(args[1]);
    const ToolRun run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Starts at 2 to skip "-o" and its folder.
    for (size_t i = 2; i < args.size(); ++i) {
        // With -o, each BMP is named after its input's stem and lands directly in out.
        const std::string base = fs::path(args[i]).stem().string();
        EXPECT_EQ(readFile(dir / ("out/" + base + ".bmp")), decodedBmp(args[i])) << base;
    }
}

} // namespace
