// WriteFileSafely on a POSIX system when writing fails: the reasons
// given, a full disk, and signals in the middle of a write.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "CaseName.h"
#include "ImmutableFile.h"
#include "TempDir.h"
#include "TinyTmpfs.h"
#include "WriterFixture.h"

namespace fs = std::filesystem;

namespace {

// --- Reasons -----------------------------------------------------------------

struct ReasonCase {
    const char* name;
    std::function<std::string(const TempDir& dir)> path; // prepares dir, returns the path
    std::errc reason;
    int32_t result;
};

// Each entry builds, in the scratch folder, a situation that makes creating the target fail, and
// gives the errno-based reason expected. The empty path expects the same reason as a missing
// folder.
const ReasonCase kReasonCases[] = {
    {"NoSuchFolder", [](const TempDir& d) { return d / "missing/out.bmp"; },
     std::errc::no_such_file_or_directory, WRITE_CANNOT_CREATE},
    {"BelowARegularFile", [](const TempDir& d) { writeFile(d / "plain", kOld); return d / "plain/out.bmp"; },
     std::errc::not_a_directory, WRITE_CANNOT_CREATE},
    {"IsAFolder", [](const TempDir& d) { fs::create_directory(d / "out.bmp"); return d / "out.bmp"; },
     std::errc::is_a_directory, WRITE_CANNOT_CREATE},
    {"NameTooLong", [](const TempDir& d) { return d / (std::string(300, 'n') + ".bmp"); },
     std::errc::filename_too_long, WRITE_CANNOT_CREATE},
    {"DanglingLinkIntoMissingFolder",
     [](const TempDir& d) { fs::create_symlink("missing/real.bmp", d / "out.bmp"); return d / "out.bmp"; },
     std::errc::no_such_file_or_directory, WRITE_CANNOT_CREATE},
    {"LinkLoop", [](const TempDir& d) { fs::create_symlink("out.bmp", d / "out.bmp"); return d / "out.bmp"; },
     std::errc::too_many_symbolic_link_levels, WRITE_CANNOT_CREATE},
    {"Empty", [](const TempDir&) { return std::string(); }, std::errc::no_such_file_or_directory,
     WRITE_CANNOT_CREATE},
};

class Reason : public testing::TestWithParam<ReasonCase> {};

TEST_P(Reason, SaysWhyAndChangesNothing)
{
    const ReasonCase& c = GetParam();
    TempDir dir;
    const std::string path = c.path(dir);
    // Taken after the case has prepared the folder, so the check at the end sees only what the
    // failed write added or removed, such as a leftover temporary file.
    const std::vector<std::string> before = entriesOf(dir.path());
    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::REPLACE, reason), c.result);
    EXPECT_EQ(reason, c.reason) << reason.message();
    EXPECT_EQ(entriesOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Failures, Reason, testing::ValuesIn(kReasonCases), CaseName());

TEST(ReasonOf, ImmutableFileIsNotPermitted)
{
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, kOld);
    // The skip message shows that lock sets the immutable attribute on the old file; where that
    // cannot be done, the write would succeed and the test skips.
    ImmutableFile lock(path);
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::REPLACE, reason), WRITE_CANNOT_CREATE);
    EXPECT_EQ(reason, std::errc::operation_not_permitted) << reason.message();
    EXPECT_EQ(readFile(path), kOld);
}

TEST(ReasonOf, FolderOfAnotherUserIsPermissionDenied)
{
    NobodysTempDir dir;
    if (!dir.reachable())
        GTEST_SKIP() << dir.why();
    ::chmod(dir.path().c_str(), 0755);
    const int status = asNobody([&] {
        std::error_code reason;
        const int32_t result = writeNew(dir / "out.bmp", WriteMode::NO_REPLACE, reason);
        // The child's exit code carries the outcome back to the parent: 0 only when both the
        // result and the reason match.
        return result == WRITE_CANNOT_CREATE && reason == std::errc::permission_denied ? 0 : 1;
    });
    // asNobody exits with 125 when switching to the user nobody fails, so that case fails this
    // check too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(entriesOf(dir.path()).empty());
}

TEST(ReasonOf, ReadOnlyFileSystem)
{
    TempDir dir;
    // MS_RDONLY asks for a read-only mount, so any creation inside it fails; the test skips when
    // the mount cannot be made.
    TinyTmpfs disk(dir / "ro", "size=64k", MS_RDONLY);
    if (!disk.ok())
        GTEST_SKIP() << disk.error();
    std::error_code reason;
    EXPECT_EQ(writeNew(disk.path() + "/out.bmp", WriteMode::REPLACE, reason), WRITE_CANNOT_CREATE);
    EXPECT_EQ(reason, std::errc::read_only_file_system) << reason.message();
}

// --- A full disk never costs the old bytes -----------------------------------

struct FullDiskCase {
    const char* name;
    std::function<void(const std::string& path)> prepare; // nothing, an old file, ...
};

class FullDisk : public testing::TestWithParam<OnRoadCase<FullDiskCase>> {};

TEST_P(FullDisk, NoSpaceLeftAndNothingLost)
{
    const FullDiskCase& c = GetParam().c;
    // OnRoad forces the unnamed or named temporary file for this test and turns unnamed
    // temporaries back on when it goes out of scope.
    OnRoad on(GetParam().road);
    TempDir dir;
    TinyTmpfs disk(dir / "disk", "size=64k");
    if (!disk.ok())
        GTEST_SKIP() << disk.error();
    const std::string path = disk.path() + "/out.bmp";
    c.prepare(path);
    const std::vector<std::string> before = entriesOf(disk.path());
    // A new-file case has no old bytes; the entry comparison already shows that no file appeared
    // under path.
    const Bytes old = fs::exists(path) ? readFile(path) : Bytes{};

    // 256 KiB cannot fit on a 64 KiB file system, so the write runs out of space part way and must
    // report WRITE_SHORT.
    const Bytes big(256 * 1024, 0x5A);
    std::error_code reason;
    EXPECT_EQ(WriteFileSafely(path.c_str(), big.data(), big.size(), WriteMode::REPLACE, reason), WRITE_SHORT);
    EXPECT_EQ(reason, std::errc::no_space_on_device) << reason.message();
    // Equal listings mean the temporary file is gone and no name was added or removed; for
    // HardLinkedFile both out.bmp and out.bmp.link are still there.
    EXPECT_EQ(entriesOf(disk.path()), before);
    if (fs::exists(path)) {
        EXPECT_EQ(readFile(path), old);
    }
}

const FullDiskCase kFullDiskCases[] = {
    {"NewFile", [](const std::string&) {}},
    {"ReplacedFile", [](const std::string& p) { writeFile(p, Bytes(1000, 'o')); }},
    {"HardLinkedFile",
     [](const std::string& p) {
         writeFile(p, Bytes(1000, 'o'));
         // The second name shares the file's data, so a writer that overwrote in place would
         // change both; the old 1000 bytes must survive under path.
         fs::create_hard_link(p, p + ".link");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk, testing::ValuesIn(onEachRoad(kFullDiskCases)), CaseName());

// --- Signals in the middle of a write ----------------------------------------

int gSignalToRaise = 0;

// The file size limit stops the write part way with SIGXFSZ, which here
// becomes the signal under test: it arrives while the temporary file holds
// half the bytes.
void raiseSignalUnderTest(int)
{
    ::raise(gSignalToRaise);
}

// The signal, whether an old file is there to be replaced, and the road.
struct SignalCase {
    std::string name;
    int signal;
    bool replaces;
    Road road;
};

// Every signal over an old file and into a new one, on each road.
std::vector<SignalCase> signalCases()
{
    // Each signal comes with the word that goes into the case name; by default each of the four
    // ends the process.
    const std::pair<int, const char*> signals[] = {
        {SIGINT, "Interrupt"}, {SIGTERM, "Terminate"}, {SIGHUP, "HangUp"}, {SIGPIPE, "BrokenPipe"}};
    std::vector<SignalCase> cases;
    // 4 signals, 2 choices of old file and 2 roads give 16 cases, named for example
    // InterruptOverOldFileNamed.
    for (const auto& [signal, name] : signals)
        for (const bool replaces : {false, true})
            for (const RoadCase& road : kRoadCases)
                cases.push_back({std::string(name) + (replaces ? "OverOldFile" : "NewFile") + road.name, signal,
                                 replaces, road.road});
    return cases;
}

class SignalMidWrite : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalMidWrite, LeavesNothingBehind)
{
    const SignalCase& c = GetParam();
    const bool replaces = c.replaces;
    TempDir dir;
    const std::string path = dir / "out.bmp";
    if (replaces)
        writeFile(path, kOld);
    const std::vector<std::string> before = entriesOf(dir.path());

    // The child takes the signal and road by value; the road, handler and size limit it sets stay
    // in the child and never reach the test process.
    const int status = inChild([&, signal = c.signal, named = c.road == Road::NAMED] {
        AllowUnnamedTemporaries(!named);
        gSignalToRaise = signal;
        std::signal(SIGXFSZ, raiseSignalUnderTest);
        // A 1 MiB limit stops the 4 MiB write after 1 MiB; the kernel then sends SIGXFSZ, whose
        // handler raises the signal under test, which ends the process.
        rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Bytes big(4 << 20, 0x77);
        std::error_code reason;
        WriteFileSafely(path.c_str(), big.data(), big.size(), WriteMode::REPLACE, reason);
        return 0; // not reached: the signal ends the process
    });
    // A normal exit here would mean the write returned and the signal never ended the child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    // The parent lists the folder only after the child has died, so any file the interrupted write
    // left behind shows up here.
    EXPECT_EQ(entriesOf(dir.path()), before) << "no temporary file left";
    if (replaces) {
        EXPECT_EQ(readFile(path), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalMidWrite, testing::ValuesIn(signalCases()), CaseName());

} // namespace
