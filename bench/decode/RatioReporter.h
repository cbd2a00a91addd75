#ifndef KUVRO_BENCH_RATIOREPORTER_H
#define KUVRO_BENCH_RATIOREPORTER_H

#include <map>
#include <string>
#include <vector>

#include "PlainConsoleReporter.h"

// The console report, followed by a table of each benchmark's time against
// the "memcpy" benchmark of the same picture kind in the same run.
// Benchmarks are named "WHAT/KIND"; with repetitions the median counts.
class RatioReporter : public PlainConsoleReporter {
public:

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The largest ratio aimed at for MakeBitmap of this kind, shown
    // beside the measured ones.
    void setGoal(const std::string& kind, double ratio) { goals_[kind] = ratio; }

private:
    std::vector<std::string> whats_;  // in the order first reported
    std::vector<std::string> kinds_;
    std::map<std::string, double> nanoseconds_; // by "WHAT/KIND"
    std::map<std::string, double> goals_;
};

#endif
