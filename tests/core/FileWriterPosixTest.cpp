// WriteFileSafely on a POSIX system: the two placing modes and what a
// replaced file keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CaseName.h"
#include "FileHelpers.h"
#include "ImmutableFile.h"
#include "TempDir.h"
#include "WriterFixture.h"

namespace fs = std::filesystem;

namespace {

// Each Roads test builds an OnRoad from its parameter's road before it writes; the suite runs on
// every entry of kRoads.
class Roads : public testing::TestWithParam<RoadCase> {};

// --- No replace: the file appears only where no entry is --------------------

struct EntryCase {
    const char* name;
    // make puts one kind of entry at path, and NO_REPLACE must leave that entry alone.
    std::function<void(const std::string& path)> make; // puts the entry at path
};

// The dangling link and the FIFO count as taken names too, although neither is a regular file with
// bytes to read.
const EntryCase kEntries[] = {
    {"RegularFile", [](const std::string& p) { writeFile(p, kOld); }},
    {"EmptyFile", [](const std::string& p) { writeFile(p, {}); }},
    {"LinkToFile", [](const std::string& p) { writeFile(p + ".real", kOld); fs::create_symlink(p + ".real", p); }},
    {"DanglingLink", [](const std::string& p) { fs::create_symlink("missing.bmp", p); }},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }},
    {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
};

// OnRoadCase pairs a case c with a road; onEachRoad crosses every entry kind with every road.
class NoReplace : public testing::TestWithParam<OnRoadCase<EntryCase>> {};

TEST_P(NoReplace, AnyEntryIsKept)
{
    const EntryCase& entry = GetParam().c;
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string path = dir / "out.bmp";
    entry.make(path);
    const std::vector<std::string> before = entriesOf(dir.path());
    // Inode and size taken before the write show afterwards that the same entry is still there,
    // unchanged in length.
    const struct stat old = statOf(path);

    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::NO_REPLACE, reason), WRITE_EXISTS);
    // The error_code carries why the write was refused, and it must compare equal to
    // errc::file_exists.
    EXPECT_EQ(reason, std::errc::file_exists) << reason.message();
    EXPECT_EQ(entriesOf(dir.path()), before) << "nothing added, nothing left behind";
    const struct stat now = statOf(path);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_size, old.st_size);
}

INSTANTIATE_TEST_SUITE_P(Entries, NoReplace, testing::ValuesIn(onEachRoad(kEntries)), CaseName());

TEST_P(Roads, NoReplaceCreatesAMissingFile)
{
    OnRoad on(GetParam().road);
    TempDir dir;
    std::error_code reason;
    EXPECT_EQ(writeNew(dir / "out.bmp", WriteMode::NO_REPLACE, reason), WRITE_OK);
    EXPECT_FALSE(reason);
    EXPECT_EQ(readFile(dir / "out.bmp"), kNew);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"});
    // umask can only be read by setting it, so it is set to 0 and restored at once. With the
    // common mask 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(statOf(dir / "out.bmp").st_mode & 0777, 0666u & ~mask);
}

// Many writers race for one name: exactly one gets it, whole.
TEST_P(Roads, NoReplaceRaceHasOneWinner)
{
    OnRoad on(GetParam().road);
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        const std::string path = dir / "out.bmp";
        constexpr int kWriters = 6;
        std::vector<Bytes> contents;
        for (int i = 0; i < kWriters; ++i)
            contents.push_back(Bytes(1000 + static_cast<size_t>(i), static_cast<uint8_t>('a' + i)));
        std::atomic<int> ready{0};
        std::vector<int32_t> results(kWriters);
        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i) {
            writers.emplace_back([&, i] {
                // Every thread counts itself in and spins until all six have, so the
                // WriteFileSafely calls start as close together as possible.
                ready.fetch_add(1);
                while (ready.load() < kWriters) {
                }
                std::error_code reason;
                results[i] = WriteFileSafely(path.c_str(), contents[i].data(), contents[i].size(),
                                             WriteMode::NO_REPLACE, reason);
            });
        }
        for (std::thread& t : writers)
            t.join();
        // ASSERT stops the rounds at the first one without exactly one winner, before that
        // winner's index is looked up below.
        ASSERT_EQ(std::count(results.begin(), results.end(), WRITE_OK), 1) << "round " << round;
        EXPECT_EQ(std::count(results.begin(), results.end(), WRITE_EXISTS), kWriters - 1);
        // Index of the single WRITE_OK writer, whose bytes the file must hold.
        const size_t winner = static_cast<size_t>(std::find(results.begin(), results.end(), WRITE_OK) - results.begin());
        EXPECT_EQ(readFile(path), contents[winner]);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"});
    }
}

// --- Replace: the file keeps what makes it itself ---------------------------
// As the viewer saves: WriteFileBytes, which replaces.

int32_t saveNew(const std::string& path)
{
    return WriteFileBytes(path.c_str(), kNew.data(), static_cast<int32_t>(kNew.size()));
}

// chown to 1234:4321 needs root, and the trusted.* attribute can only be set with root privileges
// on Linux. After the save, mode with its setuid and setgid bits, owner, group and both attributes
// must equal the old file's.
TEST_P(Roads, ReplaceKeepsModeOwnerGroupAndAttributes)
{
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
    ASSERT_EQ(::chmod(path.c_str(), 06741), 0);
    // The sizes 5 and 9 are the string lengths without the terminator; a file system that refuses
    // user attributes skips the test.
    if (::setxattr(path.c_str(), "user.origin", "kuvro", 5, 0) != 0)
        GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    ASSERT_EQ(::setxattr(path.c_str(), "trusted.note", "root only", 9, 0), 0);
    const struct stat old = statOf(path);

    ASSERT_EQ(saveNew(path), WRITE_OK);
    EXPECT_EQ(readFile(path), kNew);
    const struct stat now = statOf(path);
    EXPECT_EQ(now.st_mode, old.st_mode);
    EXPECT_EQ(now.st_uid, 1234u);
    EXPECT_EQ(now.st_gid, 4321u);
    EXPECT_EQ(attribute(path, "user.origin"), "kuvro");
    EXPECT_EQ(attribute(path, "trusted.note"), "root only");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"});
}

TEST_P(Roads, ReplaceKeepsTheAccessControlList)
{
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, kOld);
    if (std::system(("setfacl -m u:1234:rw-,g:4321:r-- '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "setfacl (package acl) cannot set an ACL here";
    // attribute answers "(none)" where the attribute is absent, so a real ACL must be present
    // before the save; the mode is compared as well, since an ACL file's group bits show the ACL
    // mask.
    const std::string acl = attribute(path, "system.posix_acl_access");
    ASSERT_NE(acl, "(none)");
    const mode_t mode = statOf(path).st_mode;

    ASSERT_EQ(saveNew(path), WRITE_OK);
    EXPECT_EQ(readFile(path), kNew);
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(statOf(path).st_mode, mode);
}

// A folder's default ACL would give the new file an ACL the old one lacks.
TEST_P(Roads, ReplaceGainsNoInheritedAcl)
{
    OnRoad on(GetParam().road);
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, kOld);
    ::chmod(path.c_str(), 0644);
    if (std::system(("setfacl -d -m u:1234:rwx '" + dir.path() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "setfacl (package acl) cannot set a default ACL here";

    ASSERT_EQ(saveNew(path), WRITE_OK);
    // After the save the file must still have no access ACL and keep 0644, as the old file did.
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(statOf(path).st_mode & 07777, 0644u);
}

// Where a rename would make another file of it, the file is written in
// place: same inode, every link sees the new bytes.
struct InPlaceCase {
    const char* name;
    // Prepares dir with the file out.bmp; returns the user to write as
    // (0: root).
    std::function<uid_t(const TempDir& dir)> prepare;
};

// Each case makes a rename unfit: a second hard link would keep the old bytes, a new file written
// by nobody would be nobody's instead of the old owner's, and an unwritable folder takes no new
// entry.
const InPlaceCase kInPlaceCases[] = {
    {"HardLinks",
     [](const TempDir& dir) {
         fs::create_hard_link(dir / "out.bmp", dir / "other-name.bmp");
         return uid_t{0};
     }},
    {"OwnerCannotBeKept",
     [](const TempDir& dir) {
         // nobody may write the file and the folder, but a new file would
         // be nobody's.
         ::chmod(dir.path().c_str(), 0777);
         ::chmod((dir / "out.bmp").c_str(), 0666);
         // The folder at 0777 and the file at 0666 let nobody write both, while the file still
         // belongs to its creator.
         return kNobody;
     }},
    {"FolderNotWritable",
     [](const TempDir& dir) {
         ::chmod(dir.path().c_str(), 0755);
         ::chown((dir / "out.bmp").c_str(), kNobody, kNobody);
         // The file belongs to nobody, who may write it, and the case expects the 0755 folder to
         // take no new entry from that user.
         return kNobody;
     }},
};

class InPlace : public testing::TestWithParam<OnRoadCase<InPlaceCase>> {};

TEST_P(InPlace, SameFileNewBytes)
{
    const InPlaceCase& c = GetParam().c;
    OnRoad on(GetParam().road);
    NobodysTempDir dir;
    const std::string path = dir / "out.bmp";
    // 5000 'x' bytes outlast kNew, so reading back exactly kNew shows the in-place write also cut
    // the file to the new length.
    writeFile(path, Bytes(5000, 'x')); // longer than the new bytes: cut to size
    const uid_t user = c.prepare(dir);
    // Writing as nobody needs the folder reachable by that user; otherwise dir.why() gives the
    // reason for skipping.
    if (user != 0 && !dir.reachable())
        GTEST_SKIP() << dir.why();
    const std::vector<std::string> before = entriesOf(dir.path());
    const struct stat old = statOf(path);

    auto write = [&] { return saveNew(path); };
    if (user == 0) {
        EXPECT_EQ(write(), WRITE_OK);
    } else {
        // asNobody returns a wait status; WIFEXITED and WEXITSTATUS turn it back into the exit
        // code, which is the WRITE_* result.
        const int status = asNobody(write);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), WRITE_OK);
    }
    EXPECT_EQ(readFile(path), kNew);
    const struct stat now = statOf(path);
    // Same inode and link count mean the file was rewritten where it was, not swapped in by a
    // rename, and the owner stayed.
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_nlink, old.st_nlink);
    EXPECT_EQ(now.st_uid, old.st_uid);
    EXPECT_EQ(entriesOf(dir.path()), before);
    // Every name in the folder, the second hard link included, must read the new bytes.
    for (const std::string& name : before)
        EXPECT_EQ(readFile(dir / name), kNew) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlace, testing::ValuesIn(onEachRoad(kInPlaceCases)), CaseName());

// chattr +i on the folder: no new entry can appear in it, even for root,
// while the file itself may still be written.
TEST_P(Roads, ImmutableFolderFileWrittenInPlace)
{
    OnRoad on(GetParam().road);
    TempDir dir;
    fs::create_directory(dir / "locked");
    const std::string path = dir / "locked/out.bmp";
    writeFile(path, kOld);
    // The inode is taken before the folder is locked, so the write can be seen to land in the same
    // file.
    const ino_t inode = statOf(path).st_ino;
    ImmutableFile lock(dir / "locked");
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    EXPECT_EQ(saveNew(path), WRITE_OK);
    EXPECT_EQ(readFile(path), kNew);
    EXPECT_EQ(statOf(path).st_ino, inode);
    EXPECT_EQ(entriesOf(dir / "locked"), std::vector<std::string>{"out.bmp"});
}

// A dangling link is written through: its target is created, the link stays.
struct DanglingCase {
    const char* name;
    // Each pair is a link name and its target, made in list order; the first link is the path that
    // is written.
    std::vector<std::pair<const char*, const char*>> links; // link, target
    // created is where, relative to dir, the new regular file must appear.
    const char* created;
};

class DanglingLink : public testing::TestWithParam<DanglingCase> {};

TEST_P(DanglingLink, TargetIsCreated)
{
    const DanglingCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir / "sub");
    for (const auto& [link, target] : c.links) {
        // A target starting with '/' is prefixed with the folder's path to become absolute; other
        // targets stay relative to the link's own folder.
        const std::string to = target[0] == '/' ? dir.path() + target : target;
        fs::create_symlink(to, dir / link);
    }
    const std::string path = dir / c.links.front().first;
    EXPECT_EQ(saveNew(path), WRITE_OK);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readFile(dir / c.created), kNew);
    // symlink_status does not follow links, so this proves the created entry is a regular file and
    // not one more link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.created)));
}

// Chain goes through two links, out.bmp to middle.bmp to sub/real.bmp, and only the last target is
// created.
INSTANTIATE_TEST_SUITE_P(Links, DanglingLink, testing::Values(
    DanglingCase{"Relative", {{"out.bmp", "real.bmp"}}, "real.bmp"},
    DanglingCase{"IntoSubfolder", {{"out.bmp", "sub/real.bmp"}}, "sub/real.bmp"},
    DanglingCase{"FromSubfolder", {{"sub/out.bmp", "../real.bmp"}}, "real.bmp"},
    DanglingCase{"Absolute", {{"out.bmp", "/sub/real.bmp"}}, "sub/real.bmp"},
    DanglingCase{"Chain", {{"out.bmp", "middle.bmp"}, {"middle.bmp", "sub/real.bmp"}}, "sub/real.bmp"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Roads, Roads, kRoads, CaseName());

} // namespace
