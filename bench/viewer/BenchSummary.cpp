/*
 * Prints each benchmark figure against its goal, adds the same line to a summary file when one is
 * named, and drops two of Qt's notes from the log.
 */
#include "BenchSummary.h"

#include <cstdio>
#include <cstdlib>

#include <QString>
#include <QtGlobal>

void ReportGoal(const std::string& measure, double value, const char* unit, double goal)
{
    char line[256];
    // A value equal to the goal counts as met; the 256-byte buffer cuts off a line that is too
    // long.
    std::snprintf(line, sizeof line, "%-46s %9.2f %-4s  goal <= %6.2f %-4s  %s\n", measure.c_str(), value, unit,
                  goal, unit, value <= goal ? "met" : "MISSED");
    std::fputs(line, stdout);
    std::fflush(stdout);
    // The file is reopened in append mode on every call, so lines from successive benchmarks
    // collect in it; a file that cannot be opened is skipped.
    if (const char* summary = std::getenv("KUVRO_BENCH_SUMMARY")) {
        if (std::FILE* out = std::fopen(summary, "a")) {
            std::fputs(line, out);
            std::fclose(out);
        }
    }
}

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // A note on the environment a benchmark runs in, once per process.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

void QuietOffscreenNotes()
{
    previousHandler = qInstallMessageHandler(filterMessages);
}
