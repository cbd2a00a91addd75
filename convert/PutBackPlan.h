#ifndef KUVRO_CONVERT_PUTBACKPLAN_H
#define KUVRO_CONVERT_PUTBACKPLAN_H

#include <cstdint>
#include <string>
#include <vector>

#include "PatchedFile.h"
#include "PixelExpand.h"
#include "TimScan.h"

class Container;
class ConvertReporter;

// Where a picture named as --scan names its outputs goes:
// NAME@OFFSET[_pN].EXT is the TIM at OFFSET (hexadecimal) and palette N;
// a name without @OFFSET is the TIM at 0; without _pN, palette is -1.
struct PictureTarget {
    uint64_t offset = 0;
    int32_t palette = -1;
};
PictureTarget TargetOfPicture(const char* path);

// One picture fitted into its slot.
struct SlotChange {
    const char* picture = nullptr;
    FoundTim slot;
    int32_t palette = 0;           // the palette it went into
    std::vector<uint8_t> before;   // the slot's bytes now
    std::vector<uint8_t> after;    // and after the put-back
    uint64_t changedBytes = 0;     // bytes of the slot that differ
    uint64_t sectorsRebuilt = 0;   // CD sectors whose user data it changes
};

struct PutBackSettings {
    AlphaMode alpha = AlphaMode::NONE;
    bool alphaGiven = false;
};

// Fits every picture into its slot of the container. Each picture refused
// (unreadable, no TIM where its name points, not fitting, a slot that
// overlaps another picture's) gets its line through reporter; the answer
// is how many were refused.
size_t PlanPutBack(const Container& container, const std::vector<const char*>& pictures,
                   const PutBackSettings& settings, ConvertReporter& reporter, std::vector<SlotChange>& changes);

// The patches of the container's raw bytes that make the changes, in
// order of offset: the changed bytes of a plain file, or each raw CD
// sector whose user data changed, with its EDC and ECC rebuilt. Counts
// each change's sectors. false with a reason when the raw sectors cannot
// be read.
bool PatchesFor(const Container& container, std::vector<SlotChange>& changes, std::vector<FilePatch>& patches,
                std::string& reason);

#endif
