// kuvro-convert when it cannot write: an output folder that cannot take the
// BMP files stops the run before any decoding; a BMP that cannot be written
// gets one line with the system's reason; so does a failed --help.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "ImmutableFile.h"
#include "RunTool.h"
#include "StartedTool.h"
#include "TempDir.h"
#include "TinyTmpfs.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

constexpr uid_t kNobody = 65534;

// Everything in the folder may be read by the user nobody.
void openToAll(const TempDir& dir)
{
    ::chmod(dir.path().c_str(), 0755);
}

// kuvro-convert as user may run it (the build's own, or a copy for another
// user who cannot reach it); empty, with why, when there is none.
std::string convertFor(uid_t user, const TempDir& folder, std::string& why)
{
    return user == 0 ? std::string(KUVRO_CONVERT) : ProgramForUser(user, KUVRO_CONVERT, folder, why);
}

// What a case holds in place until the end of its test, before the
// folder goes: a lock, a mounted disk. skip says why the case cannot run.
struct Holds {
    std::unique_ptr<ImmutableFile> lock;
    std::unique_ptr<TinyTmpfs> disk;
    std::string skip;
};

// A case prepares dir and gives the output folder or the input to use.
struct WriteCase {
    const char* name;
    std::function<std::string(const TempDir& dir, Holds& holds)> prepare;
    const char* reason; // as strerror gives it
    uid_t user = 0;
};

const WriteCase kFolderCases[] = {
    {"MissingFolder", [](const TempDir&, Holds&) { return std::string("nowhere"); },
     "No such file or directory"},
    {"RegularFile", [](const TempDir&, Holds&) { return std::string("plain"); }, "Not a directory"},
    {"BelowRegularFile", [](const TempDir&, Holds&) { return std::string("plain/sub"); }, "Not a directory"},
    {"ImmutableFolder",
     [](const TempDir& d, Holds& holds) {
         fs::create_directory(d / "locked");
         holds.lock = std::make_unique<ImmutableFile>(d / "locked");
         if (!holds.lock->ok())
             holds.skip = "chattr +i is not available here";
         return std::string("locked");
     },
     "Operation not permitted"},
    {"ReadOnlyFileSystem",
     [](const TempDir& d, Holds& holds) {
         holds.disk = std::make_unique<TinyTmpfs>(d / "ro", "size=64k", MS_RDONLY);
         holds.skip = holds.disk->error();
         return std::string("ro");
     },
     "Read-only file system"},
    {"FolderOfAnotherUser",
     [](const TempDir& d, Holds&) {
         fs::create_directory(d / "root-only");
         return std::string("root-only");
     },
     "Permission denied", kNobody},
};

class ConvertOutputFolder : public testing::TestWithParam<WriteCase> {};

// One line for the folder, none per file, and nothing written.
TEST_P(ConvertOutputFolder, RefusedBeforeDecoding)
{
    const WriteCase& c = GetParam();
    TempDir dir;
    openToAll(dir);
    writeFile(dir / "plain", {'x'});
    for (const char* name : {"a.tim", "b.tim"})
        writeFile(dir / name, fixture::tim16(1, 1, {7}));
    Holds holds;
    const std::string folder = c.prepare(dir, holds);
    if (!holds.skip.empty())
        GTEST_SKIP() << holds.skip;
    const std::set<std::string> before = treeOf(dir.path());

    TempDir programCopy;
    std::string skip;
    ToolSetup setup;
    setup.user = c.user;
    const std::string program = convertFor(c.user, programCopy, skip);
    if (program.empty())
        GTEST_SKIP() << skip;
    const ToolRun run = StartedTool(program, {"-o", folder, "a.tim", "b.tim"}, dir.path(), setup).wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: cannot write into " + folder + ": " + c.reason + "\n");
    EXPECT_EQ(treeOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ConvertOutputFolder, testing::ValuesIn(kFolderCases), CaseName());

// BMPs that cannot be written: "cannot write OUTPUT: reason", the input
// and everything else untouched.
const WriteCase kFileCases[] = {
    {"ForcedOverAFolder",
     [](const TempDir& d, Holds&) {
         writeFile(d / "picture.tim", fixture::tim16(1, 1, {7}));
         fs::create_directory(d / "picture.bmp");
         return std::string("picture.tim");
     },
     "Is a directory"},
    {"NameTooLong",
     [](const TempDir& d, Holds&) {
         // 253 bytes are a good name; with ".bmp" added it is too long.
         const std::string name(253, 'n');
         writeFile(d / name, fixture::tim16(1, 1, {7}));
         return name;
     },
     "File name too long"},
    {"NoSpaceLeft",
     [](const TempDir& d, Holds& holds) {
         holds.disk = std::make_unique<TinyTmpfs>(d / "disk", "size=64k");
         holds.skip = holds.disk->error();
         // The TIM fits on the disk, its BMP (half as large again) does not.
         writeFile(d / "disk/big.tim", fixture::tim16(128, 128, std::vector<uint16_t>(128 * 128, 0x1234)));
         return std::string("disk/big.tim");
     },
     "No space left on device"},
    {"FolderOfAnotherUser",
     [](const TempDir& d, Holds&) {
         writeFile(d / "picture.tim", fixture::tim16(1, 1, {7}));
         return std::string("picture.tim");
     },
     "Permission denied", kNobody},
};

class ConvertOutputFile : public testing::TestWithParam<WriteCase> {};

TEST_P(ConvertOutputFile, SaysTheSystemsReason)
{
    const WriteCase& c = GetParam();
    TempDir dir;
    openToAll(dir);
    Holds holds;
    const std::string input = c.prepare(dir, holds);
    if (!holds.skip.empty())
        GTEST_SKIP() << holds.skip;
    const std::set<std::string> before = treeOf(dir.path());
    const Bytes tim = readFile(dir / input);

    TempDir programCopy;
    std::string skip;
    ToolSetup setup;
    setup.user = c.user;
    const std::string program = convertFor(c.user, programCopy, skip);
    if (program.empty())
        GTEST_SKIP() << skip;
    const ToolRun run = StartedTool(program, {"--force", input}, dir.path(), setup).wait();
    EXPECT_EQ(run.status, 1);
    const std::string output = input.substr(0, input.rfind(".tim") == std::string::npos ? input.size()
                                                                                        : input.rfind(".tim"))
        + ".bmp";
    EXPECT_EQ(run.err, "kuvro-convert: " + input + ": cannot write " + output + ": " + c.reason + "\n");
    EXPECT_EQ(treeOf(dir.path()), before);
    EXPECT_EQ(readFile(dir / input), tim);
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertOutputFile, testing::ValuesIn(kFileCases), CaseName());

// --help and --version that cannot be written: a message and status 1.
struct PrintCase {
    const char* name;
    const char* option;
    bool fullDisk; // standard output on /dev/full; else closed
    const char* reason;
};

class ConvertPrint : public testing::TestWithParam<PrintCase> {};

TEST_P(ConvertPrint, FailedWriteIsAnError)
{
    const PrintCase& c = GetParam();
    TempDir dir;
    ToolSetup setup;
    const int full = c.fullDisk ? ::open("/dev/full", O_WRONLY | O_CLOEXEC) : -1;
    if (c.fullDisk && full < 0)
        GTEST_SKIP() << "no /dev/full here";
    setup.out = full;
    setup.closeOut = !c.fullDisk;
    const ToolRun run = StartedTool(KUVRO_CONVERT, {c.option}, dir.path(), setup).wait();
    if (full >= 0)
        ::close(full);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("kuvro-convert: write error: ") + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Texts, ConvertPrint, testing::Values(
    PrintCase{"HelpToFullDisk", "--help", true, "No space left on device"},
    PrintCase{"VersionToFullDisk", "--version", true, "No space left on device"},
    PrintCase{"HelpToClosedOutput", "--help", false, "Bad file descriptor"},
    PrintCase{"VersionToClosedOutput", "-V", false, "Bad file descriptor"}),
    CaseName());

} // namespace
