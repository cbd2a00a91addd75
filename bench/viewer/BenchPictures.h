/*
 * Builds TIM pictures in memory and writes them to a scratch folder for the viewer benchmarks.
 * timOfSize picks the pixel data by kind, largeTim fixes the size at 1024 x 512, and writeLargeTim
 * names each file from the kind's label and the seed, so different kinds or seeds land in
 * different files of one folder.
 */
#ifndef KUVRO_BENCH_VIEWER_BENCHPICTURES_H
#define KUVRO_BENCH_VIEWER_BENCHPICTURES_H

// TIM pictures of each kind, written to a scratch folder.

#include <string>

#include "TempDir.h"
#include "TimFixture.h"

// The benchmarks cast 0, 1 and 2 to these kinds, so this order is the one they rely on.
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

// A picture of width x height pixels (width a multiple of 4); seed varies
// the pixels so two files differ.
inline fixture::Bytes timOfSize(PictureKind kind, int16_t width, int16_t height, uint8_t seed)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    switch (kind) {
    case PictureKind::Indexed4:
        // Two 4-bit pixels share a byte and four share a 16-bit word, so a 1024-pixel width
        // becomes 256 words and a 1024 x 512 picture takes 262144 bytes.
        return fixture::timIndexed(8, fixture::rampClut(16), static_cast<int16_t>(width / 4), height,
                                   fixture::sequence(pixels / 2, seed));
    case PictureKind::Indexed8:
        return fixture::timIndexed(9, fixture::rampClut(256), static_cast<int16_t>(width / 2), height,
                                   fixture::sequence(pixels, seed));
    default: {
        std::vector<uint16_t> words(pixels);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<uint16_t>((i * 7 + seed) & 0x7FFF);
        return fixture::tim16(width, height, words);
    }
    }
}

// A 1024 x 512 picture.
inline fixture::Bytes largeTim(PictureKind kind, uint8_t seed)
{
    return timOfSize(kind, 1024, 512, seed);
}

inline std::string writeLargeTim(const TempDir& dir, PictureKind kind, uint8_t seed)
{
    const std::string path = dir / (std::string(kindName(kind)) + "-" + std::to_string(seed) + ".tim");
    writeFile(path, largeTim(kind, seed));
    return path;
}

#endif
