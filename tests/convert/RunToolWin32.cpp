/*
 * Runs a program on Windows with standard output and error sent to files in a temporary folder,
 * then reads them back as a ToolRun. The command line is built so that the C runtime's argument
 * parser gives back each argument unchanged. A handle list in an attribute list limits which
 * handles the child inherits to the two output files. Invalid UTF-8, uncreatable files or
 * attribute failures abort the test process. A request for a terminal on standard error is
 * answered with notRun and no process.
 */
#include "RunTool.h"

#include <cstdlib>

#include <windows.h>

#include "TempDir.h"
#include "Utf16.h"
#include "WidePath.h"
#include "WinHandle.h"

namespace {

// Aborts on text that is not valid UTF-8 rather than passing on a mangled argument.
std::wstring wide(const std::string& text)
{
    std::wstring w;
    if (!Utf8ToUtf16(text, w))
        std::abort();
    return w;
}

std::string readAll(const std::string& path)
{
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// One argument as the C runtime and CommandLineToArgvW read it back:
// quoted when it holds a space, a tab or a quote, or is empty; backslashes
// doubled only before a quote.
void appendQuoted(std::wstring& line, const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    // Each pass takes one run of backslashes and the character after it.
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        // Backslashes before the closing quote are doubled so they stay literal.
        if (i == arg.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            // Backslashes before a quote are doubled and one more is added to escape it. For
            // example, a\"b becomes a\\\"b inside the quotes.
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += arg[i];
    }
    line += L'"';
}

// A file the child writes as its standard output or error.
FileHandle inheritableOutput(const std::string& path)
{
    // The handle is inheritable so the child can use it. CREATE_ALWAYS empties an existing file,
    // and FILE_SHARE_READ lets the file be read while the handle is open.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    std::wstring name;
    if (!ToWidePath(path.c_str(), name))
        std::abort();
    return FileHandle(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                bool errOnTerminal)
{
    TempDir capture;
    const std::string outPath = capture / "stdout";
    const std::string errPath = capture / "stderr";
    const FileHandle out = inheritableOutput(outPath);
    const FileHandle err = inheritableOutput(errPath);
    if (!out.valid() || !err.valid())
        std::abort();

    std::wstring line;
    appendQuoted(line, wide(program));
    for (const std::string& a : args) {
        line += L' ';
        appendQuoted(line, wide(a));
    }

    // Only the three standard handles are handed down.
    HANDLE handles[] = {out.get(), err.get()};
    // This first call only reports the buffer size needed; the second call initialises the buffer.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributeBytes(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBytes.data());
    // PROC_THREAD_ATTRIBUTE_HANDLE_LIST narrows inheritance to the handles listed, even though
    // CreateProcessW is told to inherit.
    if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &size)
        || !::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, sizeof handles,
                                        nullptr, nullptr))
        std::abort();
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    // A null input handle leaves the child with no standard input.
    startup.StartupInfo.hStdInput = nullptr;
    startup.StartupInfo.hStdOutput = out.get();
    startup.StartupInfo.hStdError = err.get();
    startup.lpAttributeList = attributes;

    ToolRun run;
    PROCESS_INFORMATION child{};
    const std::wstring folder = wide(cwd);
    // Returns before any process starts, but the initialised attribute list is still deleted.
    if (errOnTerminal) {
        run.notRun = "no pseudo-terminal on Windows: a console renders what it is sent";
        ::DeleteProcThreadAttributeList(attributes);
        return run;
    }
    // CreateProcessW may write into its command-line buffer, so it gets line.data() rather than a
    // constant string.
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                         EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr,
                         folder.c_str(), &startup.StartupInfo, &child)) {
        // Wrapping the handles closes them when the block ends.
        const FileHandle process(child.hProcess);
        const FileHandle thread(child.hThread);
        DWORD status = 0;
        // status is set only when the wait succeeds and the exit code can be read; a failed start
        // leaves the ToolRun default.
        if (::WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0
            && ::GetExitCodeProcess(process.get(), &status))
            run.status = static_cast<int>(status);
    }
    ::DeleteProcThreadAttributeList(attributes);
    // Read only after the child has ended or failed to start.
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}
