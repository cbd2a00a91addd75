#ifndef KUVRO_BENCH_PLAINCONSOLEREPORTER_H
#define KUVRO_BENCH_PLAINCONSOLEREPORTER_H

// The library's console report without its note on how the library itself
// was built (Debian builds it without NDEBUG; the note says nothing about
// the code measured), in colour only for a terminal.

#include <benchmark/benchmark.h>

class PlainConsoleReporter : public benchmark::ConsoleReporter {
public:
    PlainConsoleReporter();
    bool ReportContext(const Context& context) override;
};

#endif
