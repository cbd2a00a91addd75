#ifndef KUVRO_TIMMAKE_SLOTFIT_H
#define KUVRO_TIMMAKE_SLOTFIT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PixelExpand.h"

// A picture to put into a TIM that sits inside a container (the slot): its
// file's bytes (PNG, BMP or TIM) and what the command line says about it.
struct SlotFitRequest {
    const uint8_t* slot = nullptr; // the slot's current bytes: a consistent TIM
    size_t slotLength = 0;         // its length (header, CLUT block, pixel block)
    const uint8_t* file = nullptr; // the picture file's bytes
    size_t fileLength = 0;
    int32_t palette = -1;          // N from the picture's name (_pN); -1: none given
    AlphaMode alpha = AlphaMode::NONE;
    bool alphaGiven = false;       // -a was on the command line
};

struct SlotFitResult {
    std::vector<uint8_t> bytes; // the slot's new bytes, slotLength of them
    int32_t palette = 0;        // the palette the picture went into
    std::string warning;        // one line for the user, or empty
};

// Makes the slot's new bytes: kind, size, VRAM places and the CLUT block's
// size stay the slot's own; the picture's pixels (and, for an indexed
// picture, its palette as palette N) replace the slot's. false with a
// reason for the user when the picture does not fit the slot.
bool FitIntoSlot(const SlotFitRequest& request, SlotFitResult& result, std::string& reason);

#endif
