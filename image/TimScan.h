#ifndef KUVRO_IMAGE_TIMSCAN_H
#define KUVRO_IMAGE_TIMSCAN_H

#include <cstdint>
#include <functional>
#include <vector>

#include "ScanData.h"

// A TIM found inside other data.
struct FoundTim {
    uint64_t offset = 0;  // where it starts in the data
    uint32_t kind = 0;    // a TimKind
    int32_t width = 0;    // in pixels
    int32_t height = 0;   // rows
    int32_t palettes = 0; // whole palettes of its CLUT block (at least 1); 0 for the 16-bit kind
    uint64_t bytes = 0;   // its length: header, CLUT block and pixel block
};

// Whether the bytes at offset are a wholly consistent TIM: ID word 0x10;
// flags 2, 8 or 9; for the CLUT kinds a CLUT length of 12 + 2 x CW x CH
// with CW x CH above 0; a pixel block length of 12 + 2 x W x H with W and H
// above 0; and all of it inside the data. Fills found when it is. Reads
// only header fields, each after checking that it lies inside the data.
bool CheckTimAt(const ScanData& data, uint64_t offset, FoundTim* found);

// Calls found for every consistent TIM at an offset that is a multiple of
// 4, in order. The bytes of a TIM found are not searched again. Stops when
// found answers false.
void ScanForTims(const ScanData& data, const std::function<bool(const FoundTim&)>& found);

// Every TIM ScanForTims finds, in order.
std::vector<FoundTim> FindTims(const ScanData& data);

// How many bytes from the TIM's start to hand to the decoder: its own, and
// as many after them as its first palette reaches (the decoder reads 16 or
// 256 colour words from offset 20 whatever the CLUT length says), as far
// as the data goes.
uint64_t DecodeLength(const FoundTim& tim, uint64_t dataSize);

#endif
