// Start of the Win32 viewer up to its first picture painted (a 1024 x 512
// TIM on the command line) against the start of the same window empty, each
// in a fresh process, with the peak memory of both.
//
//   viewer_win32_startup_bench [rounds]
//
// Each round runs this program twice as a child ("--child empty" and
// "--child picture FILE"); a child times itself from main to the end of the
// first paint of the picture (or of the empty picture area) and reports its
// peak working set.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "CommandTail.h"
#include "KuvroMain.h"
#include "VerDialog.h"
#include "Win32Access.h"

#include <psapi.h>  // after the system's headers, which Win32Access.h brings

namespace {

using Clock = std::chrono::steady_clock;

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

int runChild(const Clock::time_point start, int argc, char** argv)
{
    const bool withPicture = std::strcmp(argv[2], "picture") == 0 && argc > 3;
    CommandTail.Count = withPicture ? 1 : 0;
    CommandTail.Names = argv + 3;
    Application->Initialize();
    Application->Title = "Kuvro for Windows95";
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    HWND target = withPicture ? Win32Window(Form1->Image1) : Win32Window(Form1->ScrollBox1);
    Form1->Show();
    waitForPaint(target);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("%.3f %zu\n", ms, static_cast<size_t>(memory.PeakWorkingSetSize / 1024));
    std::fflush(stdout);
    ExitProcess(0);  // the measurement is done; skip the teardown
}

struct Sample {
    double ms;
    size_t peakKiB;
};

Sample runOnce(const std::string& self, const std::string& args)
{
    // _popen runs the command through cmd.exe, which wants the whole line
    // quoted once more.
    const std::string command = "\"\"" + self + "\" --child " + args + "\"";
    FILE* pipe = _popen(command.c_str(), "r");
    Sample sample{0, 0};
    if (pipe == nullptr || std::fscanf(pipe, "%lf %zu", &sample.ms, &sample.peakKiB) != 2)
        std::fprintf(stderr, "child failed: %s\n", command.c_str());
    if (pipe != nullptr)
        _pclose(pipe);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(start, argc, argv);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    TempDir dir;
    const std::string picture = writeLargeTim(dir, PictureKind::Direct16, 1);
    char self[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, self, MAX_PATH) == 0)
        return 1;

    std::vector<double> emptyMs, pictureMs;
    size_t emptyPeak = 0, picturePeak = 0;
    for (int i = 0; i < rounds; ++i) {
        const Sample e = runOnce(self, "empty");
        const Sample p = runOnce(self, "picture \"" + picture + "\"");
        emptyMs.push_back(e.ms);
        pictureMs.push_back(p.ms);
        emptyPeak = std::max(emptyPeak, e.peakKiB);
        picturePeak = std::max(picturePeak, p.peakKiB);
    }
    const double e = median(emptyMs), p = median(pictureMs);
    std::printf("rounds: %d (median of each)\n", rounds);
    std::printf("empty window start:            %8.1f ms   peak %7.1f MiB\n", e, emptyPeak / 1024.0);
    std::printf("start to 1024x512 picture:     %8.1f ms   peak %7.1f MiB\n", p, picturePeak / 1024.0);
    std::printf("ratio picture / empty:  time %.2fx (goal 1.50x)   peak memory %.2fx\n", p / e,
                static_cast<double>(picturePeak) / static_cast<double>(emptyPeak));
    // For the closing table of make bench: what, ours, the reference, goal.
    std::printf("row: Windows viewer: start to 1024x512 picture / empty window|%.6f|%.6f|<= 1.50x\n", p, e);
    return 0;
}
