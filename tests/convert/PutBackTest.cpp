// kuvro-convert --into end to end: pictures go back into the TIMs of a
// container made here, in one pass; --scan then finds them where they
// were and no byte outside their slots changes. A refused picture leaves
// the container and its folder exactly as they were.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Four-bit, listed as 8x3: two 16-bit words a row at four pixels a word give 8 pixels, and
// sequence(12) is 2 words times 3 rows times 2 bytes; 32 CLUT entries at 16 a palette are the two
// palettes, of which _p1 picks the second.
const Bytes kTim4 = fixture::timIndexed(8, fixture::rampClut(32), 2, 3, fixture::sequence(12)); // two palettes
// Sixteen-bit, 3x2: 20 bytes of headers and six 2-byte pixels, 32 bytes in all.
const Bytes kTim16 = fixture::tim16(3, 2, {1, 2, 3, 4, 5, 6});
// Eight-bit, listed as 8x2: four words a row at two pixels a word, 16 pixel bytes; 256 CLUT
// entries make one palette.
const Bytes kTim8 = fixture::timIndexed(9, fixture::rampClut(256), 4, 2, fixture::sequence(16));

// The TIM with its last pixel byte changed.
Bytes edited(Bytes tim)
{
    // XOR with a nonzero byte always changes that byte and keeps length, kind and headers, so the
    // result still fits the slot; edited(edited(t)) is t again.
    tim.back() ^= 0x5A;
    return tim;
}

// A container: kTim4 at 0x40, kTim16 at 0x400 and kTim8 at 0x1000 among
// filler without the byte 0x10.
Bytes container()
{
    // kTim8 ends 32 bytes before the end of the file, so every slot lies wholly inside it.
    Bytes c(0x1000 + kTim8.size() + 32, 0x55);
    auto put = [&c](size_t at, const Bytes& b) { std::memcpy(&c[at], b.data(), b.size()); };
    put(0x40, kTim4);
    put(0x400, kTim16);
    put(0x1000, kTim8);
    return c;
}

// Takes the container by value and returns the copy with b written at at, so calls nest to replace
// several slots.
Bytes with(Bytes c, size_t at, const Bytes& b)
{
    std::memcpy(&c[at], b.data(), b.size());
    return c;
}

// Comparing this text before and after a put-back shows each TIM is still found at its offset with
// the same kind and size.
std::string listOf(const std::string& file, const std::string& dir)
{
    return runConvert({"--scan", "--list", file}, dir).out;
}

struct PutCase {
    const char* name;
    const char* picture; // its name
    size_t at;           // the slot
    Bytes tim;           // what is there now
};

// The names cover a palette suffix, a space in the name, a four-digit hex offset and an upper-case
// extension.
const PutCase kPutCases[] = {
    {"FourBitSecondPalette", "game@00000040_p1.tim", 0x40, kTim4},
    {"SixteenBit", "other name@00000400.tim", 0x400, kTim16},
    {"EightBitShortHex", "x@1000.TIM", 0x1000, kTim8},
};

class PutBack : public testing::TestWithParam<PutCase> {};

// The whole container is compared, so a write outside the slot fails, and the tree must hold only
// the two files, so no temporary or backup file may stay behind.
TEST_P(PutBack, EditedPictureGoesBackAndNothingElseChanges)
{
    const PutCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "game.bin", container());
    writeFile(dir / c.picture, edited(c.tim));
    const std::string before = listOf("game.bin", dir.path());
    const ToolRun run = runConvert({"--into", "game.bin", c.picture}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(dir / "game.bin"), with(container(), c.at, edited(c.tim)));
    EXPECT_EQ(listOf("game.bin", dir.path()), before) << "found at the same offset, the same kind and size";
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"game.bin", c.picture}));
}

INSTANTIATE_TEST_SUITE_P(Slots, PutBack, testing::ValuesIn(kPutCases), CaseName());

// face.bmp.tim names no offset, so it goes to offset 0: the container is a loose TIM, and the
// whole file is replaced.
TEST(PutBackInto, LooseTimWithoutOffsetAndUnchangedPicture)
{
    TempDir dir;
    writeFile(dir / "face.tim", kTim16);
    writeFile(dir / "face.bmp.tim", edited(kTim16));
    ToolRun run = runConvert({"--into", "face.tim", "face.bmp.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "face.tim"), edited(kTim16));
    // The same bytes again: nothing to change, and nothing changes.
    run = runConvert({"--into", "face.tim", "face.bmp.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "face.tim"), edited(kTim16));
}

// The pictures are given out of offset order and all go into one copy, out/game.bin, in a single
// run.
TEST(PutBackInto, AllPicturesInOnePassIntoACopy)
{
    TempDir dir;
    fs::create_directories(dir / "out");
    writeFile(dir / "game.bin", container());
    writeFile(dir / "a@00000040.tim", edited(kTim4));
    writeFile(dir / "a@00000400.tim", edited(kTim16));
    writeFile(dir / "a@00001000.tim", edited(kTim8));
    const std::vector<std::string> args = {"--into", "game.bin", "-o", "out", "a@00001000.tim", "a@00000040.tim",
                                           "a@00000400.tim"};
    ToolRun run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.bin"), container()) << "the original is not touched";
    EXPECT_EQ(readFile(dir / "out/game.bin"),
              with(with(with(container(), 0x40, edited(kTim4)), 0x400, edited(kTim16)), 0x1000, edited(kTim8)));

    // Once there, the copy is replaced only with --force.
    writeFile(dir / "out/game.bin", {'x'});
    // The same arguments against an existing copy: status 1, and the one-byte file is left as it
    // was.
    run = runConvert(args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: game.bin: out/game.bin exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(dir / "out/game.bin"), Bytes{'x'});
    std::vector<std::string> forced = args;
    forced.push_back("--force");
    run = runConvert(forced, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // With --force the one-byte file gives way to a copy of full container size.
    EXPECT_EQ(readFile(dir / "out/game.bin").size(), container().size());
}

// The changed column counts differing bytes: 1 for the edited 4-bit TIM, 0 for the untouched
// 16-bit one, 2 for the 8-bit one with two bytes flipped. Palette shows 1 from _p1, 0 for the
// 8-bit TIM named without _pN and - for the 16-bit TIM, which has no CLUT; sectors is 0 in a plain
// file.
TEST(PutBackInto, ListTellsWhatWouldChangeAndWritesNothing)
{
    TempDir dir;
    writeFile(dir / "game.bin", container());
    writeFile(dir / "a@00000040_p1.tim", edited(kTim4));
    writeFile(dir / "a@00000400.tim", kTim16);
    Bytes eight = kTim8;
    eight[eight.size() - 1] ^= 1;
    eight[eight.size() - 3] ^= 2;
    writeFile(dir / "a@00001000.tim", eight);
    const ToolRun run =
        runConvert({"--into", "game.bin", "--list", "a@00001000.tim", "a@00000040_p1.tim", "a@00000400.tim"},
                   dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalette\tbytes\tchanged\tsectors\n"
                       "a@00000040_p1.tim\t00000040\t4-bit\t8x3\t1\t" + std::to_string(kTim4.size()) + "\t1\t0\n"
                       "a@00000400.tim\t00000400\t16-bit\t3x2\t-\t" + std::to_string(kTim16.size()) + "\t0\t0\n"
                       "a@00001000.tim\t00001000\t8-bit\t8x2\t0\t" + std::to_string(kTim8.size()) + "\t2\t0\n");
    EXPECT_EQ(readFile(dir / "game.bin"), container());
}

// --- Refusals: nothing is written --------------------------------------------

struct RefusalCase {
    const char* name;
    std::function<void(const TempDir& dir)> prepare; // writes the pictures
    // The pictures given after --into game.bin, in this order.
    std::vector<std::string> pictures;
    std::string err;
};

// WrongLength puts 3x3 over the 3x2 slot at 0x400, 18 pixel bytes against 12; 0x44 lies inside
// kTim4 at 0x40; ffffffff lies past the end; a plain name means offset 0, where only filler is;
// Unreadable writes no picture at all.
const RefusalCase kRefusals[] = {
    {"WrongLength", [](const TempDir& d) { writeFile(d / "a@00000400.tim", fixture::tim16(3, 3, std::vector<uint16_t>(9, 7))); },
     {"a@00000400.tim"},
     "kuvro-convert: a@00000400.tim: is a TIM of another length than the one it would replace\n"},
    {"NoTimAtTheOffset", [](const TempDir& d) { writeFile(d / "a@00000044.tim", kTim4); },
     {"a@00000044.tim"},
     "kuvro-convert: a@00000044.tim: no TIM at offset 00000044 of the container\n"},
    {"BeyondTheEnd", [](const TempDir& d) { writeFile(d / "a@ffffffff.tim", kTim4); },
     {"a@ffffffff.tim"},
     "kuvro-convert: a@ffffffff.tim: no TIM at offset ffffffff of the container\n"},
    {"NoTimAtZero", [](const TempDir& d) { writeFile(d / "plain.tim", kTim4); },
     {"plain.tim"},
     "kuvro-convert: plain.tim: no TIM at offset 00000000 of the container\n"},
    {"Unreadable", [](const TempDir&) {}, {"a@00000040.tim"},
     "kuvro-convert: a@00000040.tim: cannot be read: No such file or directory\n"},
    {"NeitherPngBmpNorTim", [](const TempDir& d) { writeFile(d / "a@00000040.txt", {'h', 'i'}); },
     {"a@00000040.txt"},
     "kuvro-convert: a@00000040.txt: is neither a PNG, a BMP nor a TIM file\n"},
    {"SameSlotTwice",
     [](const TempDir& d) {
         // Both names mean 0x400: b@400_p0 uses short hex and names a palette, and the error is
         // reported on the second picture.
         writeFile(d / "a@00000400.tim", edited(kTim16));
         writeFile(d / "b@400_p0.tim", edited(kTim16));
     },
     {"a@00000400.tim", "b@400_p0.tim"},
     "kuvro-convert: b@400_p0.tim: its TIM at offset 00000400 overlaps the TIM at offset 00000400 that "
     "a@00000400.tim goes into\n"},
    {"OneBadAmongGood",
     [](const TempDir& d) {
         // The good pictures around the bad one are not written either; the check below wants
         // game.bin as it was made.
         writeFile(d / "a@00000040.tim", edited(kTim4));
         writeFile(d / "a@00000400.tim", fixture::withWord(edited(kTim16), 4, 8)); // another kind
         writeFile(d / "a@00001000.tim", edited(kTim8));
     },
     {"a@00000040.tim", "a@00000400.tim", "a@00001000.tim"},
     "kuvro-convert: a@00000400.tim: is a TIM of another kind than the one it would replace\n"},
};

class PutBackRefusal : public testing::TestWithParam<RefusalCase> {};

// Each case runs in place and with -o out. The tree is taken after prepare, so it holds the
// pictures, and must be the same after the run: no copy in out and no leftover file.
TEST_P(PutBackRefusal, ContainerAndFolderStayAsTheyWere)
{
    const RefusalCase& c = GetParam();
    for (const bool elsewhere : {false, true}) {
        TempDir dir;
        fs::create_directories(dir / "out");
        writeFile(dir / "game.bin", container());
        c.prepare(dir);
        const std::set<std::string> tree = treeOf(dir.path());
        std::vector<std::string> args = {"--into", "game.bin"};
        if (elsewhere)
            args.insert(args.end(), {"-o", "out"});
        args.insert(args.end(), c.pictures.begin(), c.pictures.end());
        const ToolRun run = runConvert(args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(readFile(dir / "game.bin"), container());
        EXPECT_EQ(treeOf(dir.path()), tree) << "nothing written, nothing left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PutBackRefusal, testing::ValuesIn(kRefusals), CaseName());

// The inner TIM sits at word 8 of the outer pixels, 16 bytes in, and its 28 bytes fit in the 24
// words left. b is given first, yet the error is still on b against a's slot.
TEST(PutBackRefusal, OverlappingSlotsOfNestedTims)
{
    // A TIM whose pixels hold another consistent TIM: two slots that share
    // bytes.
    const Bytes inner = fixture::tim16(2, 2, {9, 9, 9, 9});
    std::vector<uint16_t> words(32, 0x5555);
    std::memcpy(&words[8], inner.data(), inner.size());
    const Bytes outer = fixture::tim16(8, 4, words);
    Bytes c(0x200, 0x55);
    std::memcpy(&c[0x40], outer.data(), outer.size());
    TempDir dir;
    writeFile(dir / "game.bin", c);
    writeFile(dir / "a@00000040.tim", edited(outer));
    writeFile(dir / "b@00000064.tim", edited(inner)); // 0x40 + 20 bytes of headers + 8 words
    const ToolRun run = runConvert({"--into", "game.bin", "b@00000064.tim", "a@00000040.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: b@00000064.tim: its TIM at offset 00000064 overlaps the TIM at offset "
                       "00000040 that a@00000040.tim goes into\n");
    EXPECT_EQ(readFile(dir / "game.bin"), c);
}

// A missing name and a folder both count as unreadable, with the system's error text; the tree
// afterwards shows nothing was created.
TEST(PutBackInto, ContainerThatCannotBeRead)
{
    TempDir dir;
    fs::create_directories(dir / "folder");
    writeFile(dir / "a@00000040.tim", edited(kTim4));
    for (const char* container : {"missing.bin", "folder"}) {
        const ToolRun run = runConvert({"--into", container, "a@00000040.tim"}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("kuvro-convert: ") + container + ": cannot be read: "
                               + (std::string(container) == "folder" ? "Is a directory" : "No such file or directory")
                               + "\n");
    }
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"folder", "a@00000040.tim"}));
}

// Usage errors exit with 2, not the 1 of a refused picture, and add the hint line.
TEST(PutBackOptions, UsageErrors)
{
    TempDir dir;
    struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--into", "game.bin"}, "no picture given"},
        {{"--into", "", "a.tim"}, "the container name is empty"},
        {{"--into", "game.bin", "--scan", "a.tim"}, "option '--scan' has no effect with '--into'"},
        {{"--into", "game.bin", "-t", "png", "a.tim"}, "options '--type' and '--clut' have no effect with '--into'"},
        {{"--into", "game.bin", "--list", "-o", "out", "a.tim"}, "option '--output' has no effect with '--list'"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runConvert(c.args, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("kuvro-convert: ") + c.err
                               + "\nTry 'kuvro-convert --help' for more information.\n");
    }
}

} // namespace
