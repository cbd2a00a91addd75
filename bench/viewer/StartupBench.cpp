// Start of the viewer up to its first picture painted (a 1024 x 512 TIM on
// the command line) against the start of the same window empty, each in a
// fresh process, with the peak memory of both. One body for every toolkit:
// what differs is in the toolkit's BenchDriver.
//
//   viewer_start_bench [rounds]          (Qt)
//   viewer_win32_startup_bench [rounds]  (Win32)
//
// Each round runs this program twice as a child ("--child empty" and
// "--child picture FILE"); a child times itself from main to the end of the
// first paint of the picture (or of the empty picture area) and reports its
// peak memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchDriver.h"
#include "BenchPictures.h"
#include "CommandTail.h"
#include "KuvroMain.h"
#include "VerDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

int runChild(const Clock::time_point start, int argc, char** argv)
{
    const bool withPicture = std::strcmp(argv[2], "picture") == 0 && argc > 3;
    bench::PrepareToolkit();
    CommandTail.Count = withPicture ? 1 : 0;
    CommandTail.Names = argv + 3;
    Application->Initialize();
    Application->Title = "Kuvro for Windows95";
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    bench::ShowAndWaitForFirstPaint(withPicture);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.3f %ld\n", ms, bench::PeakMemoryKiB());
    std::fflush(stdout);
    bench::ExitNow();  // the measurement is done; skip the teardown
}

struct Sample {
    double ms;
    long peakKiB;
};

Sample runOnce(const std::string& self, const std::string& args)
{
    std::FILE* pipe = bench::OpenChild(self, "--child " + args);
    Sample sample{0, 0};
    if (pipe == nullptr || std::fscanf(pipe, "%lf %ld", &sample.ms, &sample.peakKiB) != 2)
        std::fprintf(stderr, "child failed: %s\n", args.c_str());
    if (pipe != nullptr)
        bench::CloseChild(pipe);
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
    const std::string self = bench::SelfPath();
    if (self.empty())
        return 1;

    std::vector<double> emptyMs, pictureMs;
    long emptyPeak = 0, picturePeak = 0;
    for (int i = 0; i < rounds; ++i) {
        const Sample e = runOnce(self, "empty");
        const Sample p = runOnce(self, "picture " + bench::QuoteArgument(picture));
        emptyMs.push_back(e.ms);
        pictureMs.push_back(p.ms);
        emptyPeak = std::max(emptyPeak, e.peakKiB);
        picturePeak = std::max(picturePeak, p.peakKiB);
    }
    const double e = median(emptyMs), p = median(pictureMs);
    std::printf("rounds: %d (median of each)\n", rounds);
    std::printf("empty window start:            %8.1f ms   peak %7.1f MiB\n", e, emptyPeak / 1024.0);
    std::printf("start to 1024x512 picture:     %8.1f ms   peak %7.1f MiB\n", p, picturePeak / 1024.0);
    bench::ReportStart(p, e, static_cast<double>(picturePeak) / static_cast<double>(emptyPeak));
    return 0;
}
