#ifndef KUVRO_TIMMAKE_TIMBUILD_H
#define KUVRO_TIMMAKE_TIMBUILD_H

#include <cstdint>
#include <string>
#include <vector>

#include "Picture.h"
#include "PixelExpand.h"

// A place in the console's 1024 x 512 VRAM, X in 16-bit units.
struct VramPlace {
    int32_t x = 0;
    int32_t y = 0;
};

// Where a new TIM's blocks go unless told otherwise.
constexpr VramPlace kDefaultPixelsAt{0, 0};
constexpr VramPlace kDefaultClutAt{0, 480};

// How a picture becomes a TIM: what the command line says.
struct TimMakeOptions {
    int32_t depth = 0;          // 4, 8 or 16; 0: chosen from the picture
    bool quantize = false;      // too many colours for 4/8 bits are reduced
    bool dither = false;        // ... with dithering
    AlphaMode alpha = AlphaMode::NONE;
    bool alphaGiven = false;    // -a was given (else the chunk's mode, or NONE)
    VramPlace pixelsAt = kDefaultPixelsAt;
    bool pixelsAtGiven = false;
    VramPlace clutAt = kDefaultClutAt;
    bool clutAtGiven = false;
};

// Makes the TIM file of picture into tim. With Kuvro's chunk (from a PNG
// made by kuvro-convert) that agrees with the picture, the TIM is the one
// the PNG was made from, every byte the pixels do not hold taken from the
// chunk, and the options given override it; a chunk that disagrees is
// ignored and warning says so. Otherwise a new TIM with consistent block
// lengths: depth as asked, or 4 or 8 bits for an indexed picture of at
// most 16 or 256 palette entries (its indices and palette order kept), or
// 16 bits. A truecolour picture made 4 or 8-bit gets a palette of its
// colours in order of first appearance. A picture whose rows are still in
// its file (ReadPictureRowsLater) has them read here, straight into a
// 16-bit TIM's words. false with a reason for the user.
bool MakeTim(const Picture& picture, const TimMakeOptions& options, std::vector<uint8_t>& tim, std::string& reason,
             std::string& warning);

// Checks a block of width x height 16-bit units placed at place: false
// with a reason when it does not lie inside VRAM. what names the block.
bool CheckVramPlace(VramPlace place, int32_t width, int32_t height, const char* what, std::string& reason);

#endif
