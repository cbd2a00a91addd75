// WriteFileSafely on Windows: no-replace decided by the system, attributes
// and hard links kept, reasons in errno terms, and no temporary file left
// behind, not even by a process that ends half way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "CaseName.h"
#include "FileWriter.h"
#include "TempDir.h"
#include "TemporaryFileWin32.h"
#include "WidePath.h"
#include "WinHandle.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// kOld is 3 bytes and kNew is 8 bytes with a zero byte inside. A kept file still reads as the 3
// old bytes, and a write cut at the old length or at the zero byte would not equal kNew.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'B', 'M', 'n', 'e', 'w', 0, 1, 2};

// The conversion is checked with EXPECT_TRUE, so a failure marks the test failed but still returns
// whatever w holds, and the caller's Win32 call goes on.
std::wstring wide(const std::string& path)
{
    std::wstring w;
    EXPECT_TRUE(ToWidePath(path.c_str(), w)) << path;
    return w;
}

// GetFileAttributesW answers INVALID_FILE_ATTRIBUTES for a missing entry, so comparing values
// before and after also catches an entry that vanished.
DWORD attributesOf(const std::string& path)
{
    return ::GetFileAttributesW(wide(path).c_str());
}

// Every single-writer test writes kNew through this, so only the path, the mode and the reported
// reason vary between them.
int32_t writeNew(const std::string& path, WriteMode mode, std::error_code& reason)
{
    return WriteFileSafely(path.c_str(), kNew.data(), kNew.size(), mode, reason);
}

// An entry that no-replace must keep. make puts it at the path given.
struct EntryCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

class NoReplaceWin32 : public testing::TestWithParam<EntryCase> {};

TEST_P(NoReplaceWin32, AnyEntryIsKept)
{
    TempDir dir;
    const std::string path = dir / "out.bmp";
    // make runs before the attributes are read, so the hidden, read-only or directory bits it sets
    // are part of what must stay unchanged.
    GetParam().make(path);
    const DWORD before = attributesOf(path);
    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::NO_REPLACE, reason), WRITE_EXISTS);
    EXPECT_EQ(reason, std::errc::file_exists) << reason.message();
    EXPECT_EQ(attributesOf(path), before);
    // Only files are read back. Their attributes are first reset to NORMAL, after the attribute
    // comparison has already been made.
    if ((before & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(readFile(path), kOld);
    }
    // A temporary file made before the system refused the name would show up here as a second
    // entry.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"}) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Entries, NoReplaceWin32, testing::Values(
    EntryCase{"RegularFile", [](const std::string& p) { writeFile(p, kOld); }},
    EntryCase{"HiddenFile", [](const std::string& p) {
        writeFile(p, kOld);
        ::SetFileAttributesW(wide(p).c_str(), FILE_ATTRIBUTE_HIDDEN);
    }},
    EntryCase{"ReadOnlyFile", [](const std::string& p) {
        writeFile(p, kOld);
        ::SetFileAttributesW(wide(p).c_str(), FILE_ATTRIBUTE_READONLY);
    }},
    EntryCase{"Folder", [](const std::string& p) { fs::create_directory(fs::u8path(p)); }}),
    CaseName());

TEST(FileWriterWin32, NoReplaceCreatesAMissingFile)
{
    TempDir dir;
    std::error_code reason;
    // The non-ASCII name checks that the UTF-8 path reaches the system as the same name entriesOf
    // reports back.
    EXPECT_EQ(writeNew(dir / "新しい.bmp", WriteMode::NO_REPLACE, reason), WRITE_OK);
    EXPECT_FALSE(reason);
    EXPECT_EQ(readFile(dir / "新しい.bmp"), kNew);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"新しい.bmp"});
    EXPECT_EQ(attributesOf(dir / "新しい.bmp") & FILE_ATTRIBUTE_HIDDEN, 0u) << "shown like any new file";
}

// Two writers of one new name: the system lets exactly one of them in.
TEST(FileWriterWin32, NoReplaceRaceHasOneWinner)
{
    // Each of the 20 rounds uses a fresh directory and gives the two threads another chance to
    // overlap, since a single round may run them one after the other.
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        const std::string path = dir / "out.bmp";
        // Different sizes and fill bytes (3000 × 0x11 against 5000 × 0x22) let readFile tell which
        // writer won and show that the two were not mixed.
        const Bytes first(3000, 0x11);
        const Bytes second(5000, 0x22);
        int32_t results[2] = {-1, -1};
        std::error_code reasons[2];
        std::thread other([&] {
            results[1] = WriteFileSafely(path.c_str(), second.data(), second.size(), WriteMode::NO_REPLACE, reasons[1]);
        });
        results[0] = WriteFileSafely(path.c_str(), first.data(), first.size(), WriteMode::NO_REPLACE, reasons[0]);
        other.join();
        // Results start at -1, so a thread that never stored a result counts as neither WRITE_OK
        // nor WRITE_EXISTS and fails both asserts.
        ASSERT_EQ(std::count(results, results + 2, WRITE_OK), 1) << round;
        ASSERT_EQ(std::count(results, results + 2, WRITE_EXISTS), 1) << round;
        EXPECT_EQ(readFile(path), results[0] == WRITE_OK ? first : second) << round;
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"}) << round;
    }
}

TEST(FileWriterWin32, ReplaceKeepsTheAttributesShown)
{
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, kOld);
    const DWORD shown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), shown));
    // Wine keeps hidden and system only.
    const DWORD kept = attributesOf(path) & shown;
    ASSERT_EQ(kept & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::REPLACE, reason), WRITE_OK) << reason.message();
    EXPECT_EQ(attributesOf(path) & shown, kept);
    ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(path), kNew);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"});
}

// A file with another name elsewhere stays one file: both names show the
// new bytes.
TEST(FileWriterWin32, ReplaceWritesHardLinkedFileInPlace)
{
    TempDir dir;
    const std::string path = dir / "out.bmp";
    // The old content is 100 bytes against kNew's 8. A write in place that kept the old length
    // would leave 92 trailing 0x55 bytes, and both reads below would differ.
    writeFile(path, Bytes(100, 0x55));
    // CreateHardLinkW takes the new name first and the existing file second, so other.bmp becomes
    // a second name of out.bmp.
    ASSERT_TRUE(::CreateHardLinkW(wide(dir / "other.bmp").c_str(), wide(path).c_str(), nullptr));
    std::error_code reason;
    EXPECT_EQ(writeNew(path, WriteMode::REPLACE, reason), WRITE_OK) << reason.message();
    EXPECT_EQ(readFile(path), kNew) << "shortened to the new size";
    EXPECT_EQ(readFile(dir / "other.bmp"), kNew);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"other.bmp", "out.bmp"}));
}

// Writes that fail: the reason in errno terms, worded as on Linux, and
// nothing changed.
struct FailureCase {
    const char* name;
    std::function<std::string(const TempDir&)> prepare; // answers the path to write
    WriteMode mode;
    std::errc reason;
    const char* wording;
};

class WriteFailureWin32 : public testing::TestWithParam<FailureCase> {};

TEST_P(WriteFailureWin32, SaysWhyAndChangesNothing)
{
    const FailureCase& c = GetParam();
    TempDir dir;
    // plain and folder.bmp exist in every case. They give the BelowARegularFile and Folder cases
    // their entries, and each case checks that plain keeps its bytes.
    writeFile(dir / "plain", kOld);
    fs::create_directory(fs::u8path(dir / "folder.bmp"));
    const std::string path = c.prepare(dir);
    // The snapshot is taken after prepare, so files made by existing() count among those that must
    // remain.
    const std::vector<std::string> before = entriesOf(dir.path());
    FileHandle lock; // a file another program holds without sharing
    // Only the Locked case opens the file with share mode 0, which makes any other open fail while
    // lock holds the handle.
    if (path == dir / "locked.bmp")
        lock.reset(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));

    std::error_code reason;
    const int32_t result = writeNew(path, c.mode, reason);
    // The handle is closed right after the write, because with share mode 0 the attribute reset
    // and readFile below would fail too.
    lock.reset();
    EXPECT_EQ(result, WRITE_CANNOT_CREATE);
    EXPECT_EQ(reason, c.reason) << reason.message();
    EXPECT_EQ(reason.message(), c.wording);
    for (const std::string& name : before)
        ::SetFileAttributesW(wide(dir / name).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(entriesOf(dir.path()), before);
    EXPECT_EQ(readFile(dir / "plain"), kOld);
}

std::function<std::string(const TempDir&)> at(const char* name)
{
    return [name](const TempDir& dir) { return dir / name; };
}

// The file is written and given its attributes inside prepare, before the snapshot of entries is
// taken.
std::function<std::string(const TempDir&)> existing(const char* name, DWORD attributes)
{
    return [name, attributes](const TempDir& dir) {
        writeFile(dir / name, kOld);
        ::SetFileAttributesW(wide(dir / name).c_str(), attributes);
        return dir / name;
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFailureWin32, testing::Values(
    FailureCase{"MissingFolder", at("missing/out.bmp"), WriteMode::REPLACE, std::errc::no_such_file_or_directory,
                "No such file or directory"},
    FailureCase{"MissingFolderNoReplace", at("missing/out.bmp"), WriteMode::NO_REPLACE,
                std::errc::no_such_file_or_directory, "No such file or directory"},
    FailureCase{"BelowARegularFile", at("plain/out.bmp"), WriteMode::REPLACE, std::errc::no_such_file_or_directory,
                "No such file or directory"},
    FailureCase{"Folder", at("folder.bmp"), WriteMode::REPLACE, std::errc::is_a_directory, "Is a directory"},
    FailureCase{"TrailingSeparator", at("new\\"), WriteMode::REPLACE, std::errc::is_a_directory, "Is a directory"},
    FailureCase{"ReadOnly", existing("readonly.bmp", FILE_ATTRIBUTE_READONLY), WriteMode::REPLACE,
                std::errc::permission_denied, "Permission denied"},
    FailureCase{"Locked", existing("locked.bmp", FILE_ATTRIBUTE_NORMAL), WriteMode::REPLACE,
                std::errc::device_or_resource_busy, "Device or resource busy"},
    FailureCase{"NameWithWildcard", at("out?.bmp"), WriteMode::NO_REPLACE, std::errc::invalid_argument,
                "Invalid argument"},
    FailureCase{"NoUtf8", at("caf\xE9.bmp"), WriteMode::REPLACE, std::errc::illegal_byte_sequence,
                "Invalid or incomplete multibyte or wide character"}),
    CaseName());

// An empty path is reported as a missing file, the same errno open("") gives on Linux.
TEST(FileWriterWin32, EmptyPathIsMissing)
{
    std::error_code reason;
    EXPECT_EQ(writeNew("", WriteMode::REPLACE, reason), WRITE_CANNOT_CREATE);
    EXPECT_EQ(reason, std::errc::no_such_file_or_directory);
}

// A process that ends while it writes leaves nothing: the temporary file
// goes with its handle.
TEST(FileWriterWin32, ProcessEndingHalfWayLeavesNoFile)
{
    TempDir dir;
    const std::string folder = dir.path() + "\\";
    // The block runs in a child process. Exit code 1 marks failed setup, while 7 shows
    // TerminateProcess ended the child with the file still open, so no destructor ran.
    EXPECT_EXIT(
        {
            TemporaryFile file;
            std::wstring where;
            ToWidePath(folder.c_str(), where);
            if (file.create(where) != 0 || file.write(kNew.data(), kNew.size()) != 0)
                std::_Exit(1);
            ::TerminateProcess(::GetCurrentProcess(), 7);
        },
        testing::ExitedWithCode(7), "");
    // The check runs in the parent after the child is gone, so no code in the child could have
    // removed the file.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{});
}

} // namespace
