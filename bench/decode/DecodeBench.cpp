// Conversion speed of 2048 x 2048-pixel pictures of each TIM kind, beside
// memcpy of the same number of input bytes measured in the same run:
//   memcpy/KIND      the picture's pixel bytes into a buffer already in use
//   convert/KIND     the row conversion alone, into a buffer already in use
//   MakeBitmap/KIND  CKuvro::MakeBitmap on a file already loaded
//   Open/KIND        CKuvro::Open: read the file and build the BMP image
// The closing table divides each one's CPU time (the kernel's work for page
// faults and reads included) by memcpy's; CPU time stays steadier than wall
// time on a busy machine.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchImages.h"
#include "ByteBuffer.h"
#include "FileHelpers.h"
#include "Kuvro.h"
#include "PixelConvert.h"
#include "RatioReporter.h"
#include "TimCheck.h"

namespace {

// Every benchmark counts the picture's pixel bytes as its bytes processed.
void countBytes(benchmark::State& state, const BenchKind& kind)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations())
                            * static_cast<int64_t>(benchPixelBytes(kind)));
}

void benchMemcpy(benchmark::State& state, const BenchKind& kind)
{
    const std::vector<uint8_t> source = makeBenchTim(kind);
    const size_t bytes = benchPixelBytes(kind);
    std::vector<uint8_t> destination(bytes, 1);
    const uint8_t* pixels = source.data() + source.size() - bytes;
    for (auto _ : state) {
        std::memcpy(destination.data(), pixels, bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    countBytes(state, kind);
}

// The decoder's row loop without its allocation: what the converters cost.
void benchConvert(benchmark::State& state, const BenchKind& kind)
{
    const std::vector<uint8_t> tim = makeBenchTim(kind);
    TimLayout l;
    if (CheckTim(tim.data(), tim.size(), &l) != TIM_OK) {
        state.SkipWithError("benchmark picture refused");
        return;
    }
    std::vector<uint8_t> bmp(static_cast<size_t>(l.totalSize), 1);
    const size_t sourceRow = 2 * static_cast<size_t>(l.w);
    for (auto _ : state) {
        const uint8_t* source = tim.data() + l.pixelsAt;
        uint8_t* row = bmp.data() + l.pixelOffset + static_cast<size_t>(l.h - 1) * l.stride;
        for (int32_t y = 0; y < l.h; ++y) {
            if (l.kind == TIM_KIND_16BIT) {
                Convert15To24(source, row, static_cast<int16_t>(l.w));
            } else if (l.kind == TIM_KIND_4BIT) {
                CopySwappedNibbles(source, row, static_cast<int32_t>(sourceRow));
            } else {
                std::memcpy(row, source, sourceRow);
            }
            source += sourceRow;
            row -= l.stride;
        }
        benchmark::DoNotOptimize(bmp.data());
        benchmark::ClobberMemory();
    }
    countBytes(state, kind);
}

void benchMakeBitmap(benchmark::State& state, const BenchKind& kind, const std::string& path)
{
    CKuvro decoder;
    if (decoder.LoadFile(path.c_str()) != 0) {
        state.SkipWithError("cannot load the benchmark picture");
        return;
    }
    for (auto _ : state) {
        if (decoder.MakeBitmap() != 0) {
            state.SkipWithError("MakeBitmap refused the benchmark picture");
            break;
        }
        benchmark::DoNotOptimize(decoder.Bitmap);
    }
    countBytes(state, kind);
}

void benchOpen(benchmark::State& state, const BenchKind& kind, const std::string& path)
{
    CKuvro decoder;
    for (auto _ : state) {
        if (decoder.Open(path.c_str()) != 0) {
            state.SkipWithError("Open refused the benchmark picture");
            break;
        }
        benchmark::DoNotOptimize(decoder.Bitmap);
    }
    countBytes(state, kind);
}

// The benchmark pictures as files in a folder of their own.
class BenchFiles {
public:
    BenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kuvro-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kuvro-bench: mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        for (const BenchKind& kind : kBenchKinds) {
            const std::vector<uint8_t> tim = makeBenchTim(kind);
            const std::string path = folder_ + "/" + kind.name + ".tim";
            if (WriteFileBytes(path.c_str(), tim.data(), static_cast<int32_t>(tim.size())) != WRITE_OK) {
                std::fprintf(stderr, "kuvro-bench: cannot write %s\n", path.c_str());
                std::exit(1);
            }
        }
    }
    ~BenchFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

    std::string path(const BenchKind& kind) const { return folder_ + "/" + kind.name + ".tim"; }

private:
    std::string folder_;
};

void registerAll(const BenchFiles& files)
{
    for (const BenchKind& kind : kBenchKinds) {
        const std::string name = kind.name;
        const std::string path = files.path(kind);
        benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), benchMemcpy, kind);
        benchmark::RegisterBenchmark(("convert/" + name).c_str(), benchConvert, kind);
        benchmark::RegisterBenchmark(("MakeBitmap/" + name).c_str(), benchMakeBitmap, kind, path);
        benchmark::RegisterBenchmark(("Open/" + name).c_str(), benchOpen, kind, path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const BenchFiles files;
    registerAll(files);
    // Measured as a converter batch runs: released blocks stay resident.
    const KeepSpareBlocksResident batch;
    RatioReporter reporter;
    reporter.setGoal("16-bit", 10);
    reporter.setGoal("4-bit", 2);
    reporter.setGoal("8-bit", 2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
