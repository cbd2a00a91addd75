// A patched copy of a file (PatchedFile) through WriteFileSafely on a POSIX
// system: the bytes come out as the source's with the patches over them,
// on every road the writer takes (a new file, a replacement by rename, in
// place over a hard-linked file, itself included), across file systems;
// and a write that fails leaves every file as it was and nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "CaseName.h"
#include "FileReader.h"
#include "ImmutableFile.h"
#include "PatchedFile.h"
#include "TempDir.h"
#include "TinyTmpfs.h"
#include "WriterFixture.h"

namespace fs = std::filesystem;

namespace {

// A little over 3 MiB, so that the buffered road takes several pieces.
Bytes sourceBytes()
{
    std::mt19937 random(42);
    Bytes b((size_t{3} << 20) + 4321);
    for (uint8_t& x : b)
        x = static_cast<uint8_t>(random());
    return b;
}

// Patches at the start, across the first MiB boundary, in the middle and
// at the very end.
std::vector<FilePatch> patchesFor(size_t size)
{
    return {
        {0, Bytes(10, 0xA1)},
        {(size_t{1} << 20) - 7, Bytes(20, 0xB2)},
        {size / 2, Bytes(2352, 0xC3)},
        {size - 3, Bytes(3, 0xD4)},
    };
}

Bytes patched(Bytes bytes, const std::vector<FilePatch>& patches)
{
    for (const FilePatch& p : patches)
        std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + static_cast<long>(p.offset));
    return bytes;
}

ino_t inodeOf(const std::string& path)
{
    return statOf(path).st_ino;
}

struct TargetCase {
    const char* name;
    // Makes the source at source and answers the path to write.
    std::function<std::string(const TempDir& dir, const std::string& source)> target;
    bool sameInode; // the target keeps its inode (written in place)
};

const TargetCase kTargetCases[] = {
    {"NewFileElsewhere",
     [](const TempDir& d, const std::string&) {
         fs::create_directories(d / "out");
         return d / "out/disc.bin";
     },
     false},
    {"OverTheSourceByRename", [](const TempDir&, const std::string& s) { return s; }, false},
    {"OverAnotherFile",
     [](const TempDir& d, const std::string&) {
         writeFile(d / "other.bin", Bytes(5000, 'o'));
         return d / "other.bin";
     },
     false},
    {"HardLinkedSourceInPlace",
     [](const TempDir& d, const std::string& s) {
         fs::create_hard_link(s, d / "link.bin");
         return s;
     },
     true},
    {"HardLinkedOtherFileInPlace",
     [](const TempDir& d, const std::string&) {
         writeFile(d / "other.bin", Bytes(7 << 20, 'o')); // longer: cut to size
         fs::create_hard_link(d / "other.bin", d / "link.bin");
         return d / "other.bin";
     },
     true},
    {"SymlinkToTheSource",
     [](const TempDir& d, const std::string& s) {
         fs::create_symlink(s, d / "link.bin");
         return d / "link.bin";
     },
     false},
};

class PatchedCopy : public testing::TestWithParam<OnRoadCase<TargetCase>> {};

TEST_P(PatchedCopy, SourceWithPatchesOver)
{
    const TargetCase& c = GetParam().c;
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string source = dir / "disc.bin";
    const Bytes original = sourceBytes();
    writeFile(source, original);
    const std::string target = c.target(dir, source);
    const ino_t before = fs::exists(target) ? inodeOf(fs::canonical(target)) : 0;

    FileReader reader;
    std::error_code reason;
    ASSERT_TRUE(reader.Open(source.c_str(), reason)) << reason.message();
    PatchedFile content(reader, patchesFor(original.size()));
    ASSERT_EQ(WriteFileSafely(target.c_str(), content, WriteMode::REPLACE, reason), WRITE_OK) << reason.message();

    EXPECT_EQ(readFile(target), patched(original, patchesFor(original.size())));
    EXPECT_EQ(inodeOf(fs::canonical(target)) == before, c.sameInode);
    if (fs::canonical(target) != fs::canonical(source)) {
        EXPECT_EQ(readFile(source), original) << "the source is only read";
    }
    if (fs::is_symlink(target)) {
        EXPECT_TRUE(fs::is_symlink(dir / "link.bin")) << "the link stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, PatchedCopy, testing::ValuesIn(onEachRoad(kTargetCases)), CaseName());

// A source on a tmpfs and a copy on the disk the test runs on: the kernel
// may or may not copy between them; either way the bytes are right.
TEST(PatchedCopyAcross, FileSystems)
{
    TempDir dir;
    TinyTmpfs disk(dir / "mem", "size=8m");
    if (!disk.ok())
        GTEST_SKIP() << disk.error();
    const Bytes original = sourceBytes();
    for (const bool fromTmpfs : {true, false}) {
        const std::string source = fromTmpfs ? disk.path() + "/disc.bin" : dir / "disc.bin";
        const std::string target = fromTmpfs ? dir / "copy.bin" : disk.path() + "/copy.bin";
        writeFile(source, original);
        FileReader reader;
        std::error_code reason;
        ASSERT_TRUE(reader.Open(source.c_str(), reason));
        PatchedFile content(reader, patchesFor(original.size()));
        ASSERT_EQ(WriteFileSafely(target.c_str(), content, WriteMode::NO_REPLACE, reason), WRITE_OK)
            << reason.message();
        EXPECT_EQ(readFile(target), patched(original, patchesFor(original.size()))) << fromTmpfs;
        fs::remove(source);
        fs::remove(target);
    }
}

// Patches worked out on another thread while the copy goes on; or
// withdrawn, when nothing may be written: over a plain file (replaced by
// rename) and over a hard-linked one (written in place).
TEST(PatchedCopyLater, PatchesArriveOrAreWithdrawn)
{
    for (const bool linked : {false, true}) {
        for (const bool withdrawn : {false, true}) {
            TempDir dir;
            const std::string source = dir / "disc.bin";
            const Bytes original = sourceBytes();
            writeFile(source, original);
            if (linked)
                fs::create_hard_link(source, dir / "link.bin");
            const std::vector<std::string> before = entriesOf(dir.path());
            FileReader reader;
            std::error_code reason;
            ASSERT_TRUE(reader.Open(source.c_str(), reason));
            std::promise<std::optional<FilePatches>> promise;
            PatchedFile content(reader, promise.get_future().share());
            std::thread planner([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (withdrawn)
                    promise.set_value(std::nullopt);
                else
                    promise.set_value(patchesFor(original.size()));
            });
            const int32_t result = WriteFileSafely(source.c_str(), content, WriteMode::REPLACE, reason);
            planner.join();
            if (withdrawn) {
                EXPECT_EQ(result, WRITE_SHORT);
                EXPECT_EQ(reason, std::errc::operation_canceled) << reason.message();
                EXPECT_EQ(readFile(source), original);
            } else {
                EXPECT_EQ(result, WRITE_OK) << reason.message();
                EXPECT_EQ(readFile(source), patched(original, patchesFor(original.size())));
            }
            EXPECT_EQ(entriesOf(dir.path()), before) << "nothing left behind";
        }
    }
}

// --- Failures change nothing and leave nothing -------------------------------

struct FailureCase {
    const char* name;
    // Prepares the failure; answers the path to write, or "" to skip.
    std::function<std::string(const TempDir& dir, const std::string& source, std::string& skip)> target;
    int32_t result;
    std::errc reason;
};

const FailureCase kFailureCases[] = {
    {"BelowARegularFile",
     [](const TempDir& d, const std::string&, std::string&) {
         writeFile(d / "plain", kOld);
         return d / "plain/disc.bin";
     },
     WRITE_CANNOT_CREATE, std::errc::not_a_directory},
    {"NoSuchFolder", [](const TempDir& d, const std::string&, std::string&) { return d / "none/disc.bin"; },
     WRITE_CANNOT_CREATE, std::errc::no_such_file_or_directory},
    {"SourceBecameShorter",
     [](const TempDir& d, const std::string& s, std::string&) {
         fs::resize_file(s, 1 << 20);
         return d / "copy.bin";
     },
     WRITE_SHORT, std::errc::io_error},
};

class PatchedCopyFailure : public testing::TestWithParam<OnRoadCase<FailureCase>> {};

TEST_P(PatchedCopyFailure, NothingChangedNoDebris)
{
    const FailureCase& c = GetParam().c;
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string source = dir / "disc.bin";
    const Bytes original = sourceBytes();
    writeFile(source, original);
    FileReader reader;
    std::error_code reason;
    ASSERT_TRUE(reader.Open(source.c_str(), reason));
    std::string skip;
    const std::string target = c.target(dir, source, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const Bytes sourceNow = readFile(source);
    const std::vector<std::string> before = entriesOf(dir.path());

    PatchedFile content(reader, patchesFor(original.size()));
    EXPECT_EQ(WriteFileSafely(target.c_str(), content, WriteMode::REPLACE, reason), c.result);
    EXPECT_EQ(reason, c.reason) << reason.message();
    EXPECT_EQ(entriesOf(dir.path()), before);
    EXPECT_EQ(readFile(source), sourceNow);
}

INSTANTIATE_TEST_SUITE_P(Failures, PatchedCopyFailure, testing::ValuesIn(onEachRoad(kFailureCases)), CaseName());

// Over an immutable file (chattr +i), which even root cannot change, and
// its hard-linked form that would be written in place.
TEST(PatchedCopyFailure, ImmutableTarget)
{
    for (const bool linked : {false, true}) {
        TempDir dir;
        const std::string source = dir / "disc.bin";
        const Bytes original = sourceBytes();
        writeFile(source, original);
        if (linked)
            fs::create_hard_link(source, dir / "link.bin");
        FileReader reader;
        std::error_code reason;
        ASSERT_TRUE(reader.Open(source.c_str(), reason));
        ImmutableFile lock(source);
        if (!lock.ok())
            GTEST_SKIP() << "chattr +i is not available here";
        const std::vector<std::string> before = entriesOf(dir.path());
        PatchedFile content(reader, patchesFor(original.size()));
        EXPECT_EQ(WriteFileSafely(source.c_str(), content, WriteMode::REPLACE, reason), WRITE_CANNOT_CREATE);
        EXPECT_EQ(reason, std::errc::operation_not_permitted) << reason.message();
        EXPECT_EQ(entriesOf(dir.path()), before);
        EXPECT_EQ(readFile(source), original);
    }
}

// A disk too small for the copy: the old file there keeps its bytes.
TEST(PatchedCopyFailure, FullDiskKeepsTheOldFile)
{
    TempDir dir;
    TinyTmpfs disk(dir / "disk", "size=1m");
    if (!disk.ok())
        GTEST_SKIP() << disk.error();
    const std::string source = dir / "disc.bin";
    const Bytes original = sourceBytes();
    writeFile(source, original);
    const std::string target = disk.path() + "/disc.bin";
    writeFile(target, Bytes(1000, 'o'));
    FileReader reader;
    std::error_code reason;
    ASSERT_TRUE(reader.Open(source.c_str(), reason));
    PatchedFile content(reader, patchesFor(original.size()));
    EXPECT_EQ(WriteFileSafely(target.c_str(), content, WriteMode::REPLACE, reason), WRITE_SHORT);
    EXPECT_EQ(reason, std::errc::no_space_on_device) << reason.message();
    EXPECT_EQ(entriesOf(disk.path()), std::vector<std::string>{"disc.bin"});
    EXPECT_EQ(readFile(target), Bytes(1000, 'o'));
}

} // namespace
