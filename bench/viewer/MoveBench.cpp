// One move between two 1024 x 512 pictures in the real main window (read,
// convert, bitmap load, status line, layout and paint; the move every
// toolkit times, ViewerMoves.h) against the decoder alone converting the
// same file, each kind. Ends with the ratios and their goal. Times are the
// CPU time of the whole process, so work handed to other threads counts.

#include <benchmark/benchmark.h>

#include <map>

#include "BenchDriver.h"
#include "BenchPictures.h"
#include "BenchSummary.h"
#include "ViewerMoves.h"

namespace {

constexpr double kMoveGoal = 2.0;  // a move costs at most twice the decoder

void BM_Decode(benchmark::State& state)
{
    const auto kind = static_cast<PictureKind>(state.range(0));
    TempDir dir;
    const std::string path = writeLargeTim(dir, kind, 1);
    CKuvro decoder;
    if (decoder.Open(path.c_str()) != 0)
        state.SkipWithError("the picture cannot be decoded");
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.Open(path.c_str()));
    state.SetLabel(kindName(kind));
}

void BM_Move(benchmark::State& state)
{
    const auto kind = static_cast<PictureKind>(state.range(0));
    TempDir dir;
    std::string first = writeLargeTim(dir, kind, 1);
    std::string second = writeLargeTim(dir, kind, 2);
    char* names[] = {first.data(), second.data()};
    if (!bench::StartOnTwoPictures(names))
        state.SkipWithError("the first picture is not shown");
    int moves = 0;
    // What a user waits for is timed: the events the move posted (the
    // status line's layout, the paint of what changed) handled, as the
    // event loop would before the next click.
    for (auto _ : state)
        bench::MoveOnce(moves++);
    if (!bench::ShowsTheRightPicture(moves))
        state.SkipWithError("the moves did not show the pictures");
    state.SetLabel(kindName(kind));
    Application->FreeForms();
}

// The console report, then move / decode of each kind (medians when
// repeated) against the goal.
class MoveReporter : public PlainConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        PlainConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            const std::string key = run.run_name.function_name + "/" + run.report_label;
            if (median || cpu_.count(key) == 0)
                cpu_[key] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        PlainConsoleReporter::Finalize();
        std::printf("\nOne move against the decoder alone (process CPU time):\n");
        for (const char* kind : {"4-bit", "8-bit", "16-bit"}) {
            const auto move = cpu_.find(std::string("BM_Move/") + kind);
            const auto decode = cpu_.find(std::string("BM_Decode/") + kind);
            if (move != cpu_.end() && decode != cpu_.end() && decode->second > 0)
                ReportGoal(std::string("move / decode, ") + kind, move->second / decode->second, "x", kMoveGoal);
        }
    }

private:
    std::map<std::string, double> cpu_;  // "BM_Move/4-bit" and the like
};

} // namespace

// Each kind's move right before its decode, so both meet the allocator in
// the same state (the window's first large images raise malloc's mmap
// threshold for the rest of the process).
BENCHMARK(BM_Move)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Decode)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Move)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Decode)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Move)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Decode)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    bench::PrepareToolkit();
    benchmark::Initialize(&argc, argv);
    Application->Initialize();
    MoveReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Application->Finish();
    return 0;
}
