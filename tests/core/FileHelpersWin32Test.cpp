// The file helpers on Windows: names are UTF-8 inside and UTF-16 at the
// system, a directory search that takes no wildcard, the attribute rules
// of the search, and a writer that replaces a file in one step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>
#include <winioctl.h>

#include "CaseName.h"
#include "FileHelpers.h"
#include "TempDir.h"
#include "WidePath.h"
#include "WinHandle.h"

namespace fs = std::filesystem;

namespace {

// A failed conversion is recorded as a non-fatal failure naming the path, and the returned string
// may then be empty.
std::wstring wide(const std::string& path)
{
    std::wstring w;
    EXPECT_TRUE(ToWidePath(path.c_str(), w)) << path;
    return w;
}

void setAttributes(const std::string& path, DWORD attributes)
{
    // ASSERT_TRUE in a helper returns only from the helper; the calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), attributes)) << path;
}

// Holds a file open with no sharing, as another program editing it would.
FileHandle lockExclusively(const std::string& path)
{
    // Share mode 0 makes every other open of the file fail while the handle is held; callers keep
    // the handle in a block to bound how long.
    return FileHandle(::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A folder path of more than MAX_PATH characters below dir, created.
std::string longFolder(const TempDir& dir)
{
    // Each level adds 61 characters ("/" and 60 'd') and is created at once, since
    // CreateDirectoryW makes one folder at a time; the loop stops once the path reaches MAX_PATH +
    // 20 = 280. A 30-character start needs five levels: 30 + 5 x 61 = 335.
    std::string path = dir.path();
    while (path.size() < MAX_PATH + 20) {
        path += "/" + std::string(60, 'd');
        EXPECT_TRUE(::CreateDirectoryW(wide(path).c_str(), nullptr)) << path.size();
    }
    return path;
}

// name labels the instantiation, file is relative to the shared folder, and length is the expected
// answer, -1 where nothing counts as a file.
struct LengthCase {
    const char* name;
    const char* file;
    int32_t length;
};

// All cases share one folder, built once in SetUpTestSuite and removed in TearDownTestSuite; dir
// is a static pointer because it must outlive each single test instance.
class GetFileLengthWin32 : public testing::TestWithParam<LengthCase> {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        writeFile(*dir / "empty.tim", {});
        writeFile(*dir / "five.tim", {1, 2, 3, 4, 5});
        writeFile(*dir / "hidden.tim", {1, 2, 3});
        // Each file gets one attribute of its own, so the cases below tell the attributes apart.
        setAttributes(*dir / "hidden.tim", FILE_ATTRIBUTE_HIDDEN);
        writeFile(*dir / "readonly.tim", {1, 2});
        setAttributes(*dir / "readonly.tim", FILE_ATTRIBUTE_READONLY);
        writeFile(*dir / "archive.tim", {1, 2, 3, 4});
        setAttributes(*dir / "archive.tim", FILE_ATTRIBUTE_ARCHIVE);
        writeFile(*dir / "system.tim", {1});
        setAttributes(*dir / "system.tim", FILE_ATTRIBUTE_SYSTEM);
        writeFile(*dir / "hiddensystem.tim", {1, 2, 3, 4, 5, 6});
        // hiddensystem.tim carries both system and hidden; the cases expect it found, while
        // system.tim with system alone is passed over.
        setAttributes(*dir / "hiddensystem.tim", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
        writeFile(*dir / "日本語の画像.tim", {1, 2, 3, 4, 5, 6, 7});
        fs::create_directory(fs::u8path(*dir / "folder.tim"));
    }
    static void TearDownTestSuite()
    {
        // Attributes go back to normal before the folder is deleted, since Windows refuses to
        // delete a read-only file.
        for (const char* name : {"readonly.tim", "system.tim", "hiddensystem.tim", "hidden.tim"})
            ::SetFileAttributesW(wide(*dir / name).c_str(), FILE_ATTRIBUTE_NORMAL);
        delete dir;
        dir = nullptr;
    }
    static TempDir* dir;
};

TempDir* GetFileLengthWin32::dir = nullptr;

TEST_P(GetFileLengthWin32, ReportsWhatTheSearchFinds)
{
    EXPECT_EQ(GetFileLength((*dir / GetParam().file).c_str()), GetParam().length);
}

// The backslash-and-".." case shows the separators are resolved, and the upper-case case that
// names match regardless of case. Each wildcard case would find a file if the name were used as a
// search pattern: "fiv*" and "fiv?.tim" match five.tim, and '<', '>' and '"' are the DOS forms of
// star, question mark and dot.
INSTANTIATE_TEST_SUITE_P(Names, GetFileLengthWin32, testing::Values(
    LengthCase{"Missing", "missing.tim", -1},
    LengthCase{"Empty", "empty.tim", 0},
    LengthCase{"Plain", "five.tim", 5},
    LengthCase{"Hidden", "hidden.tim", 3},
    LengthCase{"ReadOnly", "readonly.tim", 2},
    LengthCase{"Archive", "archive.tim", 4},
    LengthCase{"SystemPassedOver", "system.tim", -1},
    LengthCase{"HiddenSystem", "hiddensystem.tim", 6},
    LengthCase{"Folder", "folder.tim", -1},
    LengthCase{"Japanese", "日本語の画像.tim", 7},
    LengthCase{"BackslashSeparator", "folder.tim\\..\\five.tim", 5},
    LengthCase{"UpperCase", "FIVE.TIM", 5},
    LengthCase{"BelowAFile", "five.tim/below", -1},
    LengthCase{"TrailingSeparator", "five.tim\\", -1},
    // A wildcard would make another file "exist".
    LengthCase{"Star", "*.tim", -1},
    LengthCase{"StarMatchingOne", "fiv*", -1},
    LengthCase{"QuestionMark", "fiv?.tim", -1},
    LengthCase{"DosStar", "five<", -1},
    LengthCase{"DosQuestionMark", "fiv>.tim", -1},
    LengthCase{"DosDot", "five\"tim", -1}),
    CaseName());

TEST(GetFileLength, DevicesAndEmptyNamesAreNotFiles)
{
    for (const char* path : {"", "NUL", "CON", "\\\\.\\NUL", "C:"})
        EXPECT_EQ(GetFileLength(path), -1) << path;
    EXPECT_EQ(GetFileLength(nullptr), -1);
}

TEST(GetFileLength, NamesThatAreNoUtf8FindNothing)
{
    TempDir dir;
    // "\xC3\xA9" is a valid two-byte UTF-8 sequence, while a lone "\xE9" is a lead byte without
    // its continuation, so that name cannot be converted and the lookup finds nothing rather than
    // another file.
    writeFile(dir / "caf\xC3\xA9.tim", {1, 2});
    EXPECT_EQ(GetFileLength((dir / "caf\xC3\xA9.tim").c_str()), 2);
    EXPECT_EQ(GetFileLength((dir / "caf\xE9.tim").c_str()), -1);
}

TEST(GetFileLength, PathsLongerThanMaxPath)
{
    TempDir dir;
    // The folder chain alone passes MAX_PATH, so length, read and write are all checked on a path
    // beyond the classic limit.
    const std::string file = longFolder(dir) + "/長い名前.tim";
    ASSERT_GT(file.size(), size_t{MAX_PATH});
    writeFile(file, {1, 2, 3});
    EXPECT_EQ(GetFileLength(file.c_str()), 3);
    uint8_t buffer[3] = {};
    EXPECT_EQ(ReadFileBytes(file.c_str(), buffer, 3), 0);
    // buffer[2] holds the third byte written, 3.
    EXPECT_EQ(buffer[2], 3);
    const uint8_t bytes[] = {7, 7};
    EXPECT_EQ(WriteFileBytes((file + ".bmp").c_str(), bytes, 2), WRITE_OK);
    EXPECT_EQ(GetFileLength((file + ".bmp").c_str()), 2);
}

TEST(GetFileLength, HugeFilesExistButReportTooLarge)
{
    TempDir dir;
    const std::string path = dir / "huge.tim";
    writeFile(path, {});
    {
        // The inner block ends before GetFileLength runs, so the handle opened without sharing is
        // no longer held when the length is asked for.
        FileHandle file(::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file.valid());
        // Sparse where the file system allows, so no disk space is used.
        DWORD unused = 0;
        ::DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
        LARGE_INTEGER end;
        // 2^32 + 5 = 4294967301 bytes, past what an int32_t can hold.
        end.QuadPart = (LONGLONG{1} << 32) + 5;
        ASSERT_TRUE(::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(file.get()));
    }
    EXPECT_EQ(GetFileLength(path.c_str()), kFileLengthTooLarge);
}

TEST(ReadFileBytes, FolderCannotBeRead)
{
    TempDir dir;
    uint8_t buffer[2] = {};
    int32_t got = -5;
    // The folder itself cannot be read as a file: ReadFileBytes answers 1 and sets got to 0.
    EXPECT_EQ(ReadFileBytes(dir.path().c_str(), buffer, 2, &got), 1);
    EXPECT_EQ(got, 0);
}

TEST(ReadFileBytes, FileOpenForWritingElsewhereIsStillRead)
{
    TempDir dir;
    writeFile(dir / "busy", {4, 5});
    // Sharing read and write lets a second opener read while this writer holds the file.
    FileHandle writer(::CreateFileW(wide(dir / "busy").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer.valid());
    uint8_t buffer[2] = {};
    EXPECT_EQ(ReadFileBytes((dir / "busy").c_str(), buffer, 2), 0);
    EXPECT_EQ(buffer[1], 5);
}

TEST(ReadFileBytes, FileLockedByAnotherProgramCannotBeOpened)
{
    TempDir dir;
    writeFile(dir / "locked", {4, 5});
    const FileHandle lock = lockExclusively(dir / "locked");
    ASSERT_TRUE(lock.valid());
    uint8_t buffer[2] = {};
    // With the exclusive lock held the open fails, and ReadFileBytes answers 1.
    EXPECT_EQ(ReadFileBytes((dir / "locked").c_str(), buffer, 2), 1);
}

TEST(WriteFileBytes, ReplacedFileKeepsItsAttributes)
{
    TempDir dir;
    const std::string path = dir / "hidden.bmp";
    writeFile(path, {1});
    setAttributes(path, FILE_ATTRIBUTE_HIDDEN);
    const uint8_t bytes[] = {9, 9, 9};
    // Replacing a hidden file must leave the hidden attribute on the file holding the new bytes.
    EXPECT_EQ(WriteFileBytes(path.c_str(), bytes, 3), WRITE_OK);
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{9, 9, 9}));
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Names Windows does not take, and bytes that are no UTF-8.
TEST(WriteFileBytes, CannotCreateWindowsNames)
{
    TempDir dir;
    const uint8_t bytes[] = {4, 5, 6, 7};
    // '<' and '|' are not allowed in Windows names and a lone 0xE9 byte is no UTF-8, so none of
    // the three can be created and the folder stays empty.
    for (const std::string& path : {dir / "bad<name>.bmp", dir / "bad|name.bmp", dir / "caf\xE9.bmp"})
        EXPECT_EQ(WriteFileBytes(path.c_str(), bytes, 4), WRITE_CANNOT_CREATE) << path;
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{});
}

// A read-only file is read-only for every user on Windows, administrators
// included; a file another program holds without sharing cannot be
// replaced either. Both stay as they were, and nothing is left beside them.
TEST(WriteFileBytes, UnwritableExistingFileIsLeftUntouched)
{
    TempDir dir;
    const std::string readOnly = dir / "readonly.bmp";
    writeFile(readOnly, {1, 2, 3});
    setAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    const std::string locked = dir / "locked.bmp";
    writeFile(locked, {4, 5});
    const uint8_t bytes[] = {4, 5, 6, 7};
    // The read-only attribute alone is enough to refuse the write.
    EXPECT_EQ(WriteFileBytes(readOnly.c_str(), bytes, 4), WRITE_CANNOT_CREATE);
    {
        // The lock lives only for this block, so the reads below can open locked.bmp again.
        const FileHandle lock = lockExclusively(locked);
        ASSERT_TRUE(lock.valid());
        EXPECT_EQ(WriteFileBytes(locked.c_str(), bytes, 4), WRITE_CANNOT_CREATE);
    }
    // Clearing read-only lets the folder be removed after the test.
    setAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(readOnly), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(readFile(locked), (std::vector<uint8_t>{4, 5}));
    // Only the two original names remain, so neither refused write left an entry beside them.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"locked.bmp", "readonly.bmp"}));
}

} // namespace
