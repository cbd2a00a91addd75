#ifndef KUVRO_BENCH_BENCHIMAGES_H
#define KUVRO_BENCH_BENCHIMAGES_H

// The benchmark pictures: 2048 x 2048 pixels of each accepted TIM kind.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TimFixture.h"

struct BenchKind {
    const char* name;
    uint32_t flags;
    int16_t w; // row width in 16-bit units: 2048 pixels of this kind
};

constexpr int16_t kBenchRows = 2048;
constexpr BenchKind kBenchKinds[] = {
    {"16-bit", 2, 2048},
    {"4-bit", 8, 512},
    {"8-bit", 9, 1024},
};

// Pixel bytes of a picture in the TIM file; the amount every figure is
// measured against.
inline size_t benchPixelBytes(const BenchKind& kind)
{
    return 2 * static_cast<size_t>(kind.w) * kBenchRows;
}

inline const BenchKind* findBenchKind(const char* name)
{
    for (const BenchKind& kind : kBenchKinds) {
        if (std::strcmp(kind.name, name) == 0)
            return &kind;
    }
    return nullptr;
}

// A picture whose every row differs, so that nothing is accidentally uniform.
inline fixture::Bytes makeBenchTim(const BenchKind& kind)
{
    const size_t bytes = benchPixelBytes(kind);
    if (kind.flags == 2) {
        std::vector<uint16_t> words(bytes / 2);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<uint16_t>(i * 2654435761u >> 11);
        return fixture::tim16(kind.w, kBenchRows, words);
    }
    const int entries = kind.flags == 8 ? 16 : 256;
    return fixture::timIndexed(kind.flags, fixture::rampClut(entries), kind.w, kBenchRows,
                               fixture::sequence(bytes, 7));
}

#endif
