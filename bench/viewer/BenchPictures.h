#ifndef KUVRO_BENCH_VIEWER_BENCHPICTURES_H
#define KUVRO_BENCH_VIEWER_BENCHPICTURES_H

// 1024 x 512 TIM pictures of each kind, written to a scratch folder.

#include <string>

#include "TempDir.h"
#include "TimFixture.h"

enum class PictureKind { Indexed4, Indexed8, Direct16 };

inline const char* kindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Indexed4:
        return "4-bit";
    case PictureKind::Indexed8:
        return "8-bit";
    default:
        return "16-bit";
    }
}

// A 1024 x 512 picture; seed varies the pixels so two files differ.
inline fixture::Bytes largeTim(PictureKind kind, uint8_t seed)
{
    constexpr int16_t kWidth = 1024;
    constexpr int16_t kHeight = 512;
    switch (kind) {
    case PictureKind::Indexed4:
        return fixture::timIndexed(8, fixture::rampClut(16), kWidth / 4, kHeight,
                                   fixture::sequence(kWidth / 2 * kHeight, seed));
    case PictureKind::Indexed8:
        return fixture::timIndexed(9, fixture::rampClut(256), kWidth / 2, kHeight,
                                   fixture::sequence(kWidth * kHeight, seed));
    default: {
        std::vector<uint16_t> words(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<uint16_t>((i * 7 + seed) & 0x7FFF);
        return fixture::tim16(kWidth, kHeight, words);
    }
    }
}

inline std::string writeLargeTim(const TempDir& dir, PictureKind kind, uint8_t seed)
{
    const std::string path = dir / (std::string(kindName(kind)) + "-" + std::to_string(seed) + ".tim");
    writeFile(path, largeTim(kind, seed));
    return path;
}

#endif
