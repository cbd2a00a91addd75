// What the installer's checks need of a Windows desktop, run under Wine:
//
//   shell-probe status SECONDS   waits until a viewer window shows a status
//                                line, then prints "windows N" (how many
//                                viewer windows there are) and one
//                                "status TEXT" line per window, in UTF-8
//   shell-probe close            closes every viewer window
//   shell-probe open FILE...     opens the files as Explorer opens a
//                                selection with the default verb of their
//                                type, and prints how it did it
//
// Exit status 0 on success, 1 when the thing looked for is not there.

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The class of the viewer's main window.
const wchar_t kViewerClass[] = L"TForm1";
// The shell's drop target of programs.
const CLSID kExeDropTarget = {0x86C86720, 0x42A0, 0x1069, {0xA2, 0xE8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}};

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    return text;
}

std::vector<HWND> ViewerWindows()
{
    std::vector<HWND> windows;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, kViewerClass, nullptr)) != nullptr)
        windows.push_back(window);
    return windows;
}

BOOL CALLBACK FindStatus(HWND child, LPARAM found)
{
    wchar_t className[64] = L"";
    GetClassNameW(child, className, 64);
    if (_wcsicmp(className, L"Static") != 0)
        return TRUE;
    const std::wstring text = TextOf(child);
    if (text.empty() || text[0] != L'(')
        return TRUE;
    *reinterpret_cast<std::wstring*>(found) = text;
    return FALSE;
}

// The status line of a viewer window: its label that reads "(   i/   n) name".
std::wstring StatusOf(HWND window)
{
    std::wstring status;
    EnumChildWindows(window, FindStatus, reinterpret_cast<LPARAM>(&status));
    return status;
}

int Status(int seconds)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    bool shown = false;
    while (!shown && GetTickCount() < end) {
        for (HWND window : ViewerWindows())
            shown = shown || !StatusOf(window).empty();
        if (!shown)
            Sleep(200);
    }
    // Time for a second window to come, were the shell to start one per file.
    Sleep(shown ? 1500 : 0);
    const std::vector<HWND> windows = ViewerWindows();
    std::printf("windows %u\n", static_cast<unsigned>(windows.size()));
    for (HWND window : windows)
        std::printf("status %s\n", Utf8(StatusOf(window)).c_str());
    return shown ? 0 : 1;
}

int Close()
{
    for (HWND window : ViewerWindows())
        PostMessageW(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 50 && !ViewerWindows().empty(); ++i)
        Sleep(100);
    return ViewerWindows().empty() ? 0 : 1;
}

std::wstring RegText(HKEY root, const std::wstring& key, const wchar_t* value)
{
    wchar_t data[2048] = L"";
    DWORD size = sizeof data;
    if (RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data, &size)
        != ERROR_SUCCESS)
        return {};
    return data;
}

// A data object of the files, as the shell's folder gives one for a selection.
IDataObject* SelectionOf(const std::vector<std::wstring>& files)
{
    std::vector<PIDLIST_ABSOLUTE> items;
    for (const std::wstring& file : files) {
        PIDLIST_ABSOLUTE item = nullptr;
        if (FAILED(SHParseDisplayName(file.c_str(), nullptr, &item, 0, nullptr)))
            return nullptr;
        items.push_back(item);
    }
    IShellItemArray* array = nullptr;
    IDataObject* data = nullptr;
    if (SUCCEEDED(SHCreateShellItemArrayFromIDLists(static_cast<UINT>(items.size()),
                                                    const_cast<PCIDLIST_ABSOLUTE*>(items.data()), &array))) {
        array->BindToHandler(nullptr, BHID_DataObject, IID_IDataObject, reinterpret_cast<void**>(&data));
        array->Release();
    }
    for (PIDLIST_ABSOLUTE item : items)
        CoTaskMemFree(item);
    return data;
}

// Explorer opens a selection with its type's default verb; a verb with a
// DropTarget gets the whole selection dropped on that object, once.
int Open(const std::vector<std::wstring>& files)
{
    const wchar_t* dot = std::wcsrchr(files[0].c_str(), L'.');
    const std::wstring progId = RegText(HKEY_CLASSES_ROOT, dot != nullptr ? dot : L"", nullptr);
    std::wstring verb = RegText(HKEY_CLASSES_ROOT, progId + L"\\shell", nullptr);
    if (verb.empty())
        verb = L"open";
    const std::wstring verbKey = progId + L"\\shell\\" + verb;
    const std::wstring clsidText = RegText(HKEY_CLASSES_ROOT, verbKey + L"\\DropTarget", L"Clsid");
    const std::wstring command = RegText(HKEY_CLASSES_ROOT, verbKey + L"\\command", nullptr);
    std::printf("type %s verb %s\n", Utf8(progId).c_str(), Utf8(verb).c_str());
    CLSID clsid{};
    if (progId.empty() || clsidText.empty() || FAILED(CLSIDFromString(clsidText.c_str(), &clsid))) {
        std::printf("no drop target on the verb\n");
        return 1;
    }
    std::printf("drop target %s\n", Utf8(clsidText).c_str());

    OleInitialize(nullptr);
    IDropTarget* target = nullptr;
    const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDropTarget, reinterpret_cast<void**>(&target));
    if (SUCCEEDED(created)) {
        IDataObject* data = SelectionOf(files);
        if (data == nullptr)
            return 1;
        POINTL point{0, 0};
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        target->DragEnter(data, MK_LBUTTON, point, &effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        const HRESULT dropped = target->Drop(data, 0, point, &effect);
        data->Release();
        target->Release();
        std::printf("dropped by the system's object: 0x%08lx\n", static_cast<unsigned long>(dropped));
        return SUCCEEDED(dropped) ? 0 : 1;
    }
    if (!IsEqualCLSID(clsid, kExeDropTarget)) {
        std::printf("the drop target cannot be made: 0x%08lx\n", static_cast<unsigned long>(created));
        return 1;
    }
    // This system has no drop target of programs (Wine has none): do what
    // Windows' does with a drop, start the verb's program once with every
    // file as an argument.
    std::printf("the system has no drop target of programs (0x%08lx): started as it starts a program\n",
                static_cast<unsigned long>(created));
    std::wstring program;
    if (!command.empty() && command[0] == L'"')
        program = command.substr(1, command.find(L'"', 1) - 1);
    else
        program = command.substr(0, command.find(L' '));
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& file : files)
        line += L" \"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"status" && argc == 3)
        return Status(_wtoi(argv[2]));
    if (command == L"close" && argc == 2)
        return Close();
    if (command == L"open" && argc > 2)
        return Open(std::vector<std::wstring>(argv + 2, argv + argc));
    std::fprintf(stderr, "usage: shell-probe status SECONDS | close | open FILE...\n");
    return 2;
}
