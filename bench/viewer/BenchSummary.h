#ifndef KUVRO_BENCH_VIEWER_BENCHSUMMARY_H
#define KUVRO_BENCH_VIEWER_BENCHSUMMARY_H

// What the viewer's benchmarks share: the rows of the table of figures and
// goals that ends make bench, and a quiet toolkit.

#include <string>

#include "PlainConsoleReporter.h"

// Prints one figure against its goal (the largest value aimed at) and, when
// KUVRO_BENCH_SUMMARY names a file, appends the same line to it.
void ReportGoal(const std::string& measure, double value, const char* unit, double goal);

// Leaves out the offscreen platform's notes on what it cannot do (it has no
// window manager) and the note that XDG_RUNTIME_DIR is not set; every other
// message of Qt still shows.
void QuietOffscreenNotes();

#endif
