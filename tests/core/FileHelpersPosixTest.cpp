// The file helpers on POSIX: FIFOs, sockets, devices, sparse files,
// modes, links, chattr and a file size limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileHelpers.h"
#include "ImmutableFile.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Writes 100000 bytes while files may grow to 4096 bytes only.
int writeUnderSizeLimit(const std::string& path)
{
    // Ignoring SIGXFSZ makes a write past the size limit fail with EFBIG instead of ending the
    // child by that signal, so the child lives to exit with the helper's result and EXPECT_EXIT
    // can compare the code.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 4096 bytes, far below the 100000 bytes written, so the write
    // stops partway.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<uint8_t> big(100000, 0xAB);
    // The WRITE_* result becomes the child's exit code through std::_Exit in the caller; the test
    // expects WRITE_SHORT.
    return WriteFileBytes(path.c_str(), big.data(), static_cast<int32_t>(big.size()));
}

} // namespace

// Only entries that resolve to a regular file get a length; a missing name, a folder, a FIFO and a
// path that continues below a file all answer -1.
TEST(GetFileLength, ReportsRegularFilesOnly)
{
    TempDir dir;
    writeFile(dir / "empty.tim", {});
    writeFile(dir / "five.tim", {1, 2, 3, 4, 5});
    writeFile(dir / ".hidden.tim", {1, 2, 3});
    writeFile(dir / "readonly.tim", {1, 2});
    ::chmod((dir / "readonly.tim").c_str(), 0444);
    // On POSIX '*' and '?' are legal name characters, so this file really exists, and "*.tim"
    // below must still find nothing.
    writeFile(dir / "star*?.tim", {9});
    fs::create_directory(dir / "folder.tim");
    ASSERT_EQ(::mkfifo((dir / "fifo.tim").c_str(), 0644), 0);
    // The link resolves to five.tim and the case expects 5, so links are followed, not reported as
    // entries of their own.
    fs::create_symlink(dir / "five.tim", dir / "link.tim");

    const struct {
        std::string name;
        int32_t length;
    } cases[] = {
        {"missing.tim", -1},
        {"empty.tim", 0},
        {"five.tim", 5},
        {".hidden.tim", 3},
        {"readonly.tim", 2},
        {"folder.tim", -1},
        {"fifo.tim", -1},
        {"link.tim", 5},
        // No wildcards: '*' and '?' are ordinary characters in a name.
        {"star*?.tim", 1},
        {"*.tim", -1},
        {"five.tim/below", -1},
    };
    // Streaming c.name into the expectation names the failing case in the output.
    for (const auto& c : cases)
        EXPECT_EQ(GetFileLength((dir / c.name).c_str()), c.length) << c.name;
}

// /dev/null is a character device and a bound AF_UNIX socket leaves a socket entry at path; both
// exist, yet neither counts as a file.
TEST(GetFileLength, SocketAndDeviceAreNotFiles)
{
    EXPECT_EQ(GetFileLength("/dev/null"), -1);
    TempDir dir;
    const std::string path = dir / "s";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // Binding is what creates the socket entry in the file system, so it must succeed before the
    // length is asked for.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(GetFileLength(path.c_str()), -1);
    ::close(fd);
}

// 2^32 + 5 = 4294967301 and 2^31 = 2147483648 both exceed INT32_MAX (2147483647), the second by
// exactly one, so neither size fits an int32_t and the test expects kFileLengthTooLarge instead of
// a length or -1.
TEST(GetFileLength, HugeFilesExistButReportTooLarge)
{
    TempDir dir;
    const std::string path = dir / "huge.tim";
    writeFile(path, {});
    // A sparse file: no disk space is used.
    ASSERT_EQ(::truncate(path.c_str(), (off_t{1} << 32) + 5), 0);
    EXPECT_EQ(GetFileLength(path.c_str()), kFileLengthTooLarge);
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 31), 0);
    EXPECT_EQ(GetFileLength(path.c_str()), kFileLengthTooLarge);
}

// Writing through link.bmp must leave the link a link, put the bytes in real.bmp and keep
// real.bmp's mode 0640.
TEST(WriteFileBytes, KeepsModeOfReplacedFileAndWritesThroughLinks)
{
    TempDir dir;
    const std::string real = dir / "real.bmp";
    writeFile(real, {1});
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, dir / "link.bmp");
    const uint8_t bytes[] = {9, 9, 9};
    EXPECT_EQ(WriteFileBytes((dir / "link.bmp").c_str(), bytes, 3), WRITE_OK);
    EXPECT_TRUE(fs::is_symlink(dir / "link.bmp"));
    EXPECT_EQ(readFile(real), (std::vector<uint8_t>{9, 9, 9}));
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // Masking with 07777 drops the file type bits and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteFileBytes, UnwritableExistingFileIsLeftUntouched)
{
    TempDir dir;
    const std::string path = dir / "locked.bmp";
    writeFile(path, {1, 2, 3});
    ImmutableFile lock(path);
    // ImmutableFile reports through ok() whether the flag could be set; without it the file cannot
    // be made unwritable and the test is skipped.
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    const uint8_t bytes[] = {4, 5, 6, 7};
    EXPECT_EQ(WriteFileBytes(path.c_str(), bytes, 4), WRITE_CANNOT_CREATE);
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{1, 2, 3}));
    // Only locked.bmp remains, so the refused write left no other entry in the folder.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"locked.bmp"}));
}

TEST(WriteFileBytes, ShortWriteKeepsTheOldFileAndCleansUp)
{
    TempDir dir;
    const std::string path = dir / "old.bmp";
    writeFile(path, {1, 2, 3});
    // A file size limit makes the write stop early; run it in a child so the
    // limit does not reach the other tests.
    EXPECT_EXIT(std::_Exit(writeUnderSizeLimit(path)),
        testing::ExitedWithCode(WRITE_SHORT), "");
    // Back in the parent, the original three bytes and the single entry show the short write
    // neither replaced old.bmp nor left a partial file beside it.
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"old.bmp"}));
}
