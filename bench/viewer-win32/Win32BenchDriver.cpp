// The viewer benchmarks' driver on Win32 (under Wine in make bench): the
// message loop run until nothing is left to paint, children run through
// cmd.exe with _popen, peak memory as the peak working set.

#include "BenchDriver.h"

#include <cstdio>

#include "KuvroMain.h"
#include "Win32Access.h"

#include <psapi.h>  // after the system's headers, which Win32Access.h brings

namespace {

// Runs the message loop until window shows and has nothing left to paint
// (showing the main window may already have painted it).
void waitForPaint(HWND window)
{
    MSG message;
    while (!IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE)) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0)
            return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

namespace bench {

void PrepareToolkit() {}

void ShowAndWaitForFirstPaint(bool withPicture)
{
    HWND target = withPicture ? Win32Window(Form1->Image1) : Win32Window(Form1->ScrollBox1);
    Form1->Show();
    waitForPaint(target);
}

void SettleAfterMove()
{
    UpdateWindow(Win32Window(Form1->Image1));
}

long PeakMemoryKiB()
{
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return static_cast<long>(memory.PeakWorkingSetSize / 1024);
}

void ExitNow()
{
    ExitProcess(0);
}

std::string SelfPath()
{
    char self[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, self, MAX_PATH) == 0)
        return "";
    return self;
}

// _popen runs the command through cmd.exe, which wants the whole line
// quoted once more.
std::FILE* OpenChild(const std::string& self, const std::string& args)
{
    return _popen(("\"" + QuoteArgument(self) + " " + args + "\"").c_str(), "r");
}

void CloseChild(std::FILE* child)
{
    _pclose(child);
}

std::string QuoteArgument(const std::string& argument)
{
    return "\"" + argument + "\"";
}

void ReportStart(double pictureMs, double emptyMs, double peakRatio)
{
    std::printf("ratio picture / empty:  time %.2fx (goal 1.50x)   peak memory %.2fx\n", pictureMs / emptyMs,
                peakRatio);
    // For the closing table of make bench: what, ours, the reference, goal.
    std::printf("row: Windows viewer: start to 1024x512 picture / empty window|%.6f|%.6f|<= 1.50x\n", pictureMs,
                emptyMs);
}

} // namespace bench
