// kuvro-convert on Windows: names in any script through the UTF-16
// command line, quoting as the C runtime reads it, UTF-8 on redirected
// output, and no progress line where there is no console.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

#include "CaseName.h"
#include "Console.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"
#include "WinHandle.h"

namespace {

// Names the system's code page of a Western or Japanese Windows cannot
// both hold; quotes and backslashes that the command line must carry.
struct NameCase {
    const char* name;
    std::string input;
    std::string output;
};

class ConvertWin32Names : public testing::TestWithParam<NameCase> {};

TEST_P(ConvertWin32Names, ConvertedUnderTheirOwnName)
{
    const NameCase& c = GetParam();
    TempDir dir;
    writeFile(dir / c.input, fixture::tim16(2, 1, {0x001F, 0x7C00}));
    const ToolRun run = runConvert({c.input, "無い.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: 無い.tim: cannot be read\n") << "UTF-8 on a redirected stream";
    EXPECT_EQ(readFile(dir / c.output), decodedBmp(dir / c.input));
    EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{c.input, c.output}));
}

INSTANTIATE_TEST_SUITE_P(Names, ConvertWin32Names, testing::Values(
    NameCase{"Japanese", "日本語の画像.tim", "日本語の画像.bmp"},
    NameCase{"WithSpaces", "ＭＳ Ｐゴシック 1.tim", "ＭＳ Ｐゴシック 1.bmp"},
    NameCase{"Accents", "café déjà.tim", "café déjà.bmp"},
    NameCase{"OutsideTheBasicPlane", "\xF0\x9F\x8E\xAE.tim", "\xF0\x9F\x8E\xAE.bmp"}),
    CaseName());

// A backslash before the quote that ends an argument must reach the
// program as itself, not as an escaped quote.
TEST(ConvertWin32, OutputFolderEndingInABackslash)
{
    TempDir dir;
    std::filesystem::create_directory(std::filesystem::u8path(dir / "out dir"));
    writeFile(dir / "face.tim", fixture::tim16(1, 1, {0x1234}));
    const ToolRun run = runConvert({"-o", "out dir\\", "face.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "out dir/face.bmp"), decodedBmp(dir / "face.tim"));
}

// Puts a handle in place of standard error for as long as it lives.
class StandardErrorAs {
public:
    explicit StandardErrorAs(HANDLE handle) : old_(::GetStdHandle(STD_ERROR_HANDLE))
    {
        ::SetStdHandle(STD_ERROR_HANDLE, handle);
    }
    ~StandardErrorAs() { ::SetStdHandle(STD_ERROR_HANDLE, old_); }
    StandardErrorAs(const StandardErrorAs&) = delete;
    StandardErrorAs& operator=(const StandardErrorAs&) = delete;

private:
    HANDLE old_;
};

// The C runtime's _isatty takes the NUL device for a terminal; a progress
// line must not go there, nor into a file or a pipe.
TEST(ConsoleWin32, NulFilesAndPipesAreNoTerminal)
{
    TempDir dir;
    const FileHandle nul(::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    const FileHandle file(::CreateFileW(L"kuvro-console-test.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
    const FileHandle pipeRead(read), pipeWrite(write);
    for (HANDLE handle : {nul.get(), file.get(), pipeWrite.get()}) {
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        const StandardErrorAs redirected(handle);
        EXPECT_FALSE(IsTerminal(STANDARD_ERROR));
    }
}

TEST(ConsoleWin32, PipeGetsTheUtf8Bytes)
{
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
    const FileHandle pipeRead(read), pipeWrite(write);
    const std::string text = "kuvro-convert: 日本語.tim: cannot be read\n";
    {
        const StandardErrorAs redirected(pipeWrite.get());
        EXPECT_FALSE(WriteText(STANDARD_ERROR, text));
    }
    std::string got(text.size(), '\0');
    DWORD n = 0;
    ASSERT_TRUE(::ReadFile(pipeRead.get(), got.data(), static_cast<DWORD>(got.size()), &n, nullptr));
    got.resize(n);
    EXPECT_EQ(got, text);
}

TEST(ConsoleWin32, ClosedStreamGivesAReason)
{
    const StandardErrorAs redirected(nullptr);
    EXPECT_TRUE(WriteText(STANDARD_ERROR, "lost\n"));
}

} // namespace
