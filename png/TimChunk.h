#ifndef KUVRO_PNG_TIMCHUNK_H
#define KUVRO_PNG_TIMCHUNK_H

// Kuvro's private PNG chunk "kvTM": every byte of the TIM a PNG was made
// from that its pixels do not hold, so that the TIM can be made again byte
// for byte. Ancillary, private and not safe to copy: a PNG reader skips
// it, and an editor that changes the picture drops it. docs/tim-chunk.md
// describes its layout.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PixelExpand.h"
#include "TimCheck.h"

constexpr char kTimChunkType[5] = "kvTM";
constexpr uint8_t kTimChunkVersion = 1;

// What the chunk holds.
struct TimChunk {
    AlphaMode alpha = AlphaMode::NONE; // the -a mode the PNG was made with
    uint32_t palette = 0;              // the palette the PNG shows
    std::vector<uint8_t> head;         // the TIM's bytes before its pixel rows
    std::vector<uint8_t> tail;         // the TIM's bytes after its pixel rows
};

// The chunk's data for the TIM data[0, length), checked by CheckTim as
// layout, shown with palette in mode alpha.
std::vector<uint8_t> MakeTimChunk(const uint8_t* data, size_t length, const TimLayout& layout, int32_t palette,
                                  AlphaMode alpha);

// Reads a chunk's data; false when it is not one this version knows or
// its lengths do not add up. Reads nothing outside data[0, length).
bool ParseTimChunk(const uint8_t* data, size_t length, TimChunk& chunk);

#endif
