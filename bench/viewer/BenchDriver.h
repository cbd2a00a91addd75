#ifndef KUVRO_BENCH_VIEWER_BENCHDRIVER_H
#define KUVRO_BENCH_VIEWER_BENCHDRIVER_H

// What the viewer's benchmarks need of the toolkit that draws the windows,
// so that each benchmark's body is written once (StartupBench.cpp,
// ViewerMoves.h) and built for Qt (QtBenchDriver.cpp) and for Win32
// (bench/viewer-win32/Win32BenchDriver.cpp).

#include <cstdio>
#include <string>

namespace bench {

// Readies the toolkit in a process that is about to start the viewer.
void PrepareToolkit();

// Shows the main window (the forms created) and handles its events until
// the picture, or the empty picture area when there is none, has been
// painted.
void ShowAndWaitForFirstPaint(bool withPicture);

// Handles what a move left for the event loop, as it would before the next
// click: the paint of the picture and what else the move posted.
void SettleAfterMove();

// This process's peak memory in KiB (resident set, working set).
long PeakMemoryKiB();

// Ends this process at once, skipping the teardown.
[[noreturn]] void ExitNow();

// This program's own path, empty when unknown.
std::string SelfPath();
// Runs self with args as a child whose output is read; args quoted with
// QuoteArgument.
std::FILE* OpenChild(const std::string& self, const std::string& args);
void CloseChild(std::FILE* child);
std::string QuoteArgument(const std::string& argument);

// Reports start to the first picture (pictureMs) against the empty window
// (emptyMs) against the toolkit's goal, where make bench collects it.
void ReportStart(double pictureMs, double emptyMs, double peakRatio);

} // namespace bench

#endif
