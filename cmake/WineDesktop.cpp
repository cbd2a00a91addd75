// Holds the Wine prefix's desktop open while programs run in it.
//
// Wine's desktop window belongs to a process of its own, which the server
// closes about a second after the last program using the desktop has gone.
// A test program that starts in that second is handed a desktop that is
// going away: its first windows are created, the next ones fail with
// ERROR_INVALID_WINDOW_HANDLE. Running the tests one program each, with a
// second or so between them, meets that window again and again.
//
// This program uses the desktop itself and stays until no other program
// has run in the prefix for kIdleSeconds; wine-run.sh starts it with the
// server when the build has made it. One instance per prefix.

#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>

namespace {

constexpr int kIdleSeconds = 30;

// Wine's own processes, which run while any program does.
bool isSystemProcess(const wchar_t* name)
{
    static const wchar_t* const system[] = {L"services.exe", L"winedevice.exe", L"plugplay.exe", L"explorer.exe",
                                            L"svchost.exe",  L"rpcss.exe",      L"conhost.exe",  L"winemenubuilder.exe",
                                            L"wineboot.exe", L"start.exe",      L"cmd.exe"};
    for (const wchar_t* known : system)
        if (_wcsicmp(name, known) == 0)
            return true;
    return false;
}

bool anotherProgramRuns()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;  // cannot tell: stay
    const DWORD self = GetCurrentProcessId();
    bool found = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        found = entry.th32ProcessID != self && !isSystemProcess(entry.szExeFile);
    CloseHandle(snapshot);
    return found;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    HANDLE instance = CreateMutexW(nullptr, FALSE, L"Local\\KuvroWineDesktop");
    if (instance == nullptr || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;
    // A window of this process keeps it among the desktop's users.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return 1;
    for (int idle = 0; idle < kIdleSeconds;) {
        Sleep(1000);
        idle = anotherProgramRuns() ? 0 : idle + 1;
    }
    DestroyWindow(window);
    CloseHandle(instance);
    return 0;
}
