/*
 * Records each successful run's adjusted CPU time in nanoseconds under its "WHAT/KIND" name while
 * the console report prints the runs. Finalize then prints, for each kind, every other WHAT's time
 * divided by memcpy's. Only runs reported before Finalize reach the table.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kReference = "memcpy";

// Keeps first-seen order, so the table's columns and rows follow the order the benchmarks ran in.
void addOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Converts from the run's own unit so that times compare; nanoseconds, the default case, pass
// unchanged.
double toNanoseconds(const benchmark::BenchmarkReporter::Run& run)
{
    const double t = run.GetAdjustedCPUTime();
    switch (run.time_unit) {
    case benchmark::kSecond: return t * 1e9;
    case benchmark::kMillisecond: return t * 1e6;
    case benchmark::kMicrosecond: return t * 1e3;
    default: return t;
    }
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    PlainConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // Of the aggregates only the median is kept; mean, stddev and the rest are skipped.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string& name = run.run_name.function_name;
        const size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        // A plain run is replaced by its median when repetitions follow.
        if (median || run.repetitions <= 1 || nanoseconds_.count(name) == 0)
            nanoseconds_[name] = toNanoseconds(run);
        // Names without a slash were skipped above, so both halves exist: "convert/4-bit" gives
        // "convert" and "4-bit".
        addOnce(whats_, name.substr(0, slash));
        addOnce(kinds_, name.substr(slash + 1));
    }
}

void RatioReporter::Finalize()
{
    PlainConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fflush(out);
    std::fprintf(out, "\nTime against memcpy of the same input bytes (CPU time, lower is better):\n");
    std::fprintf(out, "%-8s", "kind");
    for (const std::string& what : whats_) {
        if (what != kReference)
            std::fprintf(out, " %12s", what.c_str());
    }
    std::fprintf(out, " %8s\n", "goal");
    for (const std::string& kind : kinds_) {
        const auto reference = nanoseconds_.find(std::string(kReference) + "/" + kind);
        // A kind without a positive memcpy time gets no row, which also keeps the division below
        // from dividing by zero.
        if (reference == nanoseconds_.end() || reference->second <= 0)
            continue;
        std::fprintf(out, "%-8s", kind.c_str());
        for (const std::string& what : whats_) {
            if (what == kReference)
                continue;
            // A missing benchmark of this kind shows "-"; otherwise its ratio is shown, e.g. 40 ns
            // over 20 ns prints 2.00x.
            const auto found = nanoseconds_.find(what + "/" + kind);
            if (found == nanoseconds_.end())
                std::fprintf(out, " %12s", "-");
            else
                std::fprintf(out, " %11.2fx", found->second / reference->second);
        }
        const auto goal = goals_.find(kind);
        if (goal != goals_.end())
            std::fprintf(out, " %7.0fx", goal->second);
        std::fprintf(out, "\n");
    }
    if (!goals_.empty())
        std::fprintf(out, "goal: the largest ratio aimed at for MakeBitmap\n");
    std::fflush(out);
}
