// kuvro-convert end to end: TIMs found inside other files (--scan), and the
// table of --list.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

const Bytes kTim4 = fixture::timIndexed(8, fixture::rampClut(32), 2, 3, fixture::sequence(12)); // two palettes
const Bytes kTim16 = fixture::tim16(3, 2, {1, 2, 3, 4, 5, 6});
const Bytes kTim8 = fixture::timIndexed(9, fixture::rampClut(256), 4, 2, fixture::sequence(16));

// A container: kTim4 at 0x40, kTim16 at 0x400, a decoy, an unaligned copy of
// kTim8, and kTim8 at 0x1000, among filler without the byte 0x10.
Bytes container()
{
    // Filler is 0x55; the size leaves 32 filler bytes after the last kTim8, so the TIM at 0x1000
    // ends inside the file.
    Bytes c(0x1000 + kTim8.size() + 32, 0x55);
    // No bounds check: each call needs at + b.size() to be at most c.size(), which the offsets
    // below keep.
    auto put = [&c](size_t at, const Bytes& b) { std::memcpy(&c[at], b.data(), b.size()); };
    put(0x40, kTim4);
    put(0x400, kTim16);
    // The tests below expect no file and no table row for 0x800, so a broken block length is
    // enough to reject the candidate.
    put(0x800, fixture::withWord(kTim16, 8, 99)); // pixel block length wrong
    // Not expected in any output: the scan tests list only 0x40, 0x400 and 0x1000, so this copy at
    // an offset that is not a multiple of 4 must be skipped.
    put(0xA02, kTim8);
    put(0x1000, kTim8);
    return c;
}

// Copies bytes [at, at + length) of b; the caller must keep at + length within b. The casts are
// needed for iterator arithmetic.
Bytes part(const Bytes& b, size_t at, size_t length)
{
    return Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + length));
}

TEST(ConvertScan, WritesEachTimFoundAsNameAtOffset)
{
    TempDir dir;
    writeFile(dir / "game.bin", container());
    const ToolRun run = runConvert({"--scan", "game.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(treeOf(dir.path()),
              (std::set<std::string>{"game.bin", "game@00000040.bmp", "game@00000400.bmp", "game@00001000.bmp"}));
    // Decodes one TIM alone with the library decoder, as the reference for what the scan wrote. It
    // removes one.tim again so each call starts from the same folder.
    const auto bmpOf = [&dir](const Bytes& tim) {
        writeFile(dir / "one.tim", tim);
        const Bytes bmp = decodedBmp(dir / "one.tim");
        fs::remove(dir / "one.tim");
        return bmp;
    };
    EXPECT_EQ(readFile(dir / "game@00000040.bmp"), bmpOf(kTim4));
    EXPECT_EQ(readFile(dir / "game@00000400.bmp"), bmpOf(kTim16));
    EXPECT_EQ(readFile(dir / "game@00001000.bmp"), bmpOf(kTim8));
}

// With -c all, kTim4's two palettes give _p0 and _p1, kTim16 has no palette and so no suffix, and
// kTim8's single palette still gets _p0. The outputs go into out, named by the stem only, without
// sub.
TEST(ConvertScan, OutputFolderPngAndEveryPalette)
{
    TempDir dir;
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "out");
    writeFile(dir / "sub/game.bin", container());
    const ToolRun run = runConvert({"--scan", "-t", "png", "-c", "all", "-o", "out", "sub/game.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(treeOf(dir / "out"), (std::set<std::string>{"game@00000040_p0.png", "game@00000040_p1.png",
                                                          "game@00000400.png", "game@00001000_p0.png"}));
}

// Refusing one offset makes the status 1, and the message names the input as game.bin@00000400.
// The run still goes on to the later offsets, so 0x1000 is written.
TEST(ConvertScan, ExistingOutputIsKeptAndNamedWithTheOffset)
{
    TempDir dir;
    writeFile(dir / "game.bin", container());
    writeFile(dir / "game@00000400.bmp", {'x'});
    const ToolRun run = runConvert({"--scan", "game.bin"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: game.bin@00000400: game@00000400.bmp exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(dir / "game@00000400.bmp"), Bytes{'x'});
    EXPECT_TRUE(fs::exists(dir / "game@00001000.bmp"));
}

// 5000 bytes of nothing but 0x10 and a zero-length file both give status 0, no message and no
// output.
TEST(ConvertScan, ContainerWithoutTimsEmptyOrMissing)
{
    TempDir dir;
    writeFile(dir / "noise.bin", Bytes(5000, 0x10));
    writeFile(dir / "empty.bin", {});
    ToolRun run = runConvert({"--scan", "noise.bin", "empty.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"noise.bin", "empty.bin"}));

    // A missing input makes the whole run fail with status 1 even though noise.bin scans cleanly;
    // its line carries the system's reason.
    run = runConvert({"--scan", "missing.bin", "noise.bin"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: missing.bin: cannot be read: No such file or directory\n");
}

// A FIFO with no writer would block a reader, so this test returns only if the tool does not wait
// on it. Both options give the same two lines: the system's reason for the folder and a fixed text
// for the pipe.
TEST(ConvertScan, FolderAndFifoAreRefusedWithoutWaiting)
{
    TempDir dir;
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const char* option : {"--list", "--quiet"}) {
        const ToolRun run = runConvert({"--scan", option, "folder", "pipe"}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kuvro-convert: folder: cannot be read: Is a directory\n"
                           "kuvro-convert: pipe: cannot be read: not a regular file\n") << option;
    }
}

// Without --scan, every row has offset 00000000. A rejected or unreadable file gets a line on
// standard error and no row, and the run ends with status 1.
TEST(ConvertList, TableOfFiles)
{
    TempDir dir;
    writeFile(dir / "a.tim", kTim4);
    writeFile(dir / "b.tim", kTim16);
    // Overwrites the word at byte 4 with 3, which the error line reports as flags 0x00000003.
    writeFile(dir / "c.tim", fixture::withWord(kTim16, 4, 3));
    const ToolRun run = runConvert({"--list", "a.tim", "b.tim", "c.tim", "missing.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalettes\tbytes\n"
                       "a.tim\t00000000\t4-bit\t8x3\t2\t" + std::to_string(kTim4.size()) + "\n"
                       "b.tim\t00000000\t16-bit\t3x2\t0\t" + std::to_string(kTim16.size()) + "\n");
    EXPECT_EQ(run.err, "kuvro-convert: c.tim: unsupported TIM kind (flags 0x00000003)\n"
                       "kuvro-convert: missing.tim: cannot be read: No such file or directory\n");
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"a.tim", "b.tim", "c.tim"})) << "nothing written";
}

// Rows come in offset order, one per TIM found. The decoy and the unaligned copy are absent, and
// --list writes no pictures.
TEST(ConvertList, TableOfTimsFound)
{
    TempDir dir;
    writeFile(dir / "game.bin", container());
    const ToolRun run = runConvert({"--scan", "--list", "--quiet", "game.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalettes\tbytes\n"
                       "game.bin\t00000040\t4-bit\t8x3\t2\t" + std::to_string(kTim4.size()) + "\n"
                       "game.bin\t00000400\t16-bit\t3x2\t0\t" + std::to_string(kTim16.size()) + "\n"
                       "game.bin\t00001000\t8-bit\t8x2\t1\t" + std::to_string(kTim8.size()) + "\n");
    EXPECT_EQ(treeOf(dir.path()), std::set<std::string>{"game.bin"});
}

// Names are quoted as in messages: each TIM keeps one line of six fields.
TEST(ConvertList, NamesQuotedOneLineEach)
{
    TempDir dir;
    // One name holds a newline, one a tab and one a space; only the space stays inside plain
    // quotes in the expected rows.
    const std::string names[] = {"new\nline.tim", "tab\t.tim", "my face.tim"};
    for (const std::string& name : names)
        writeFile(dir / name, kTim16);
    const ToolRun run = runConvert({"--list", names[0], names[1], names[2]}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string fields = "\t00000000\t16-bit\t3x2\t0\t" + std::to_string(kTim16.size()) + "\n";
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalettes\tbytes\n"
                       "'new'$'\\n''line.tim'" + fields + "'tab'$'\\t''.tim'" + fields + "'my face.tim'" + fields);
}

// A raw CD image: one Mode 1 sector, a Form 2 sector with a TIM that does
// not count, and a Form 1 sector; a TIM crosses from the first into the third.
TEST(ConvertScan, RawCdImage)
{
    // A 20x30 TIM placed at user byte 1024 runs past byte 2048, so it is split between the first
    // and the third sector.
    const Bytes crossing = fixture::tim16(20, 30, std::vector<uint16_t>(600, 0x1234));
    Bytes user(2 * 2048, 0x55);
    std::memcpy(&user[1024], crossing.data(), crossing.size());
    // Builds a 2352-byte raw sector: sync bytes with 0xFF at 1..10, the mode at 15, and the
    // submode at both 18 and 22. User data starts at 16 for mode 1 (2048 bytes) and at 24 for mode
    // 2 (up to 2324).
    auto sector = [](int mode, uint8_t submode, const Bytes& data) {
        Bytes s(2352, 0);
        std::memset(&s[1], 0xFF, 10);
        s[15] = static_cast<uint8_t>(mode);
        s[18] = s[22] = submode;
        std::memcpy(&s[mode == 1 ? 16 : 24], data.data(), std::min<size_t>(data.size(), mode == 1 ? 2048 : 2324));
        return s;
    };
    Bytes image = sector(1, 0, part(user, 0, 2048));
    // Submode 0x20 marks Form 2, so this whole kTim16 is expected not to be found.
    const Bytes form2 = sector(2, 0x20, kTim16);
    image.insert(image.end(), form2.begin(), form2.end());
    // Submode 0x08: a Form 1 sector, whose user data carries on from the first sector.
    const Bytes form1 = sector(2, 0x08, part(user, 2048, 2048));
    image.insert(image.end(), form1.begin(), form1.end());

    TempDir dir;
    writeFile(dir / "disc.bin", image);
    ToolRun run = runConvert({"--scan", "--list", "disc.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The offset 00000400 is 1024 counted in user data. It is not the raw position, which would be
    // 16 + 1024 inside the first sector.
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalettes\tbytes\n"
                       "disc.bin\t00000400\t16-bit\t20x30\t0\t" + std::to_string(crossing.size()) + "\n");
    run = runConvert({"--scan", "disc.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    writeFile(dir / "crossing.tim", crossing);
    // Byte-equal output shows the two halves were joined across the Form 2 sector between them.
    EXPECT_EQ(readFile(dir / "disc@00000400.bmp"), decodedBmp(dir / "crossing.tim"));
}

TEST(ConvertScan, FourGibSparseFileInBoundedMemory)
{
    // 4 GiB of holes with one TIM near the end: the scan must find it
    // without the memory of the file.
    TempDir dir;
    const std::string path = dir / "big.bin";
    // 4 << 30 bytes is 4 GiB; the TIM goes 4096 bytes before the end.
    const off_t size = off_t{4} << 30;
    const off_t at = size - 4096;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file to 4 GiB without writing data, so the scan reads mostly holes.
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ASSERT_EQ(::pwrite(fd, kTim16.data(), kTim16.size(), at), static_cast<ssize_t>(kTim16.size()));
        ::close(fd);
    }
    const ToolRun run = runConvert({"--scan", "--list", "big.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    char offset[16];
    // Lowercase hex, zero-padded: 4 GiB - 4096 prints as fffff000, which still fits eight digits.
    std::snprintf(offset, sizeof offset, "%08llx", static_cast<unsigned long long>(at));
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalettes\tbytes\n"
                       "big.bin\t" + std::string(offset) + "\t16-bit\t3x2\t0\t" + std::to_string(kTim16.size()) + "\n");
    // The largest child so far; every other child of these tests is small.
    rusage usage{};
    // RUSAGE_CHILDREN reports the waited-for children's peak in kilobytes on Linux. The limit of
    // 256 * 1024 KB is 256 MiB, a sixteenth of the file.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "kilobytes at the peak";
}

} // namespace
