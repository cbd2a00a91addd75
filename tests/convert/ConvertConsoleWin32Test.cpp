// kuvro-convert's messages as cmd.exe shows them: on a console, Japanese
// names read back from the console's own character cells; redirected to a
// file, the message's UTF-8 bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "TempDir.h"
#include "Utf16.h"

namespace {

// 画像 (picture) in the name of a file that does not exist.
const std::string kMissing = "無い画像.tim";
const std::string kMessage = "kuvro-convert: " + kMissing + ": cannot be read";

std::wstring wide(const std::string& text)
{
    std::wstring result;
    EXPECT_TRUE(Utf8ToUtf16(text, result)) << text;
    return result;
}

// The system's command interpreter, as a user types into it.
std::wstring commandInterpreter()
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\cmd.exe";
}

// Runs "cmd.exe /c line" with its standard streams on these handles (one
// left null keeps none); returns cmd's exit code, or -1 when it did not run.
int runCommand(const std::wstring& line, HANDLE input, HANDLE output, DWORD flags = 0)
{
    std::wstring command = L"\"" + commandInterpreter() + L"\" /c \"" + line + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::wstring converterCall(const std::string& arguments)
{
    return L"\"" + wide(KUVRO_CONVERT) + L"\" " + wide(arguments);
}

// A console of this process's own for the time of a test, with a fresh
// screen buffer that the programs it starts write to; the standard handles
// this process had come back afterwards.
class OwnConsole {
public:
    OwnConsole()
    {
        for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
            saved_.push_back(GetStdHandle(which));
        FreeConsole();
        if (!AllocConsole()) {
            error_ = "AllocConsole failed: " + std::to_string(GetLastError());
            return;
        }
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
        input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
        if (buffer_ == INVALID_HANDLE_VALUE || input_ == INVALID_HANDLE_VALUE || !SetConsoleActiveScreenBuffer(buffer_))
            error_ = "no console screen buffer: " + std::to_string(GetLastError());
    }
    ~OwnConsole()
    {
        if (buffer_ != INVALID_HANDLE_VALUE)
            CloseHandle(buffer_);
        if (input_ != INVALID_HANDLE_VALUE)
            CloseHandle(input_);
        FreeConsole();
        const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        for (size_t i = 0; i < saved_.size(); ++i)
            SetStdHandle(which[i], saved_[i]);
    }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;

    const std::string& error() const { return error_; }
    HANDLE buffer() const { return buffer_; }
    HANDLE input() const { return input_; }

    // The text of the buffer's first rows, each row's trailing blanks
    // removed, rows ended by '\n'.
    std::wstring text(int rows) const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(buffer_, &info);
        const int width = info.dwSize.X;
        std::wstring all;
        for (int row = 0; row < rows && row < info.dwSize.Y; ++row) {
            std::wstring line(static_cast<size_t>(width), L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(buffer_, line.data(), static_cast<DWORD>(width),
                                        COORD{0, static_cast<SHORT>(row)}, &read);
            line.resize(read);
            while (!line.empty() && (line.back() == L' ' || line.back() == L'\0'))
                line.pop_back();
            all += line + L'\n';
        }
        return all;
    }

private:
    std::vector<HANDLE> saved_;
    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    HANDLE input_ = INVALID_HANDLE_VALUE;
    std::string error_;
};

std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text)
        if (c < 0x80)
            result += static_cast<char>(c);
        else
            result += "<U+" + std::to_string(static_cast<unsigned>(c)) + ">";
    return result;
}

} // namespace

TEST(ConsoleText, JapaneseNameShowsOnTheConsole)
{
    OwnConsole console;
    ASSERT_EQ(console.error(), "");
    const int code = runCommand(converterCall(kMissing), console.input(), console.buffer());
    const std::wstring shown = console.text(10);
    EXPECT_EQ(code, 1);
    EXPECT_NE(shown.find(wide(kMessage)), std::wstring::npos) << "the console shows:\n" << narrow(shown);
}

TEST(ConsoleText, RedirectedToAFileTheMessageIsUtf8)
{
    TempDir dir;
    const std::string out = dir.path() + "\\messages.txt";
    const int code = runCommand(converterCall(kMissing) + L" 2>\"" + wide(out) + L"\"", nullptr, nullptr);
    EXPECT_EQ(code, 1);
    const std::string expected = kMessage + "\n";
    EXPECT_EQ(readFile(out), std::vector<uint8_t>(expected.begin(), expected.end()));
}
