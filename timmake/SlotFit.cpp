#include "SlotFit.h"

#include <cstring>

#include "ByteOrder.h"
#include "BmpPicture.h"
#include "PngPicture.h"
#include "TimCheck.h"
#include "TimChunk.h"
#include "TimFit.h"

namespace {

bool isTim(const uint8_t* file, size_t length)
{
    return length >= 8 && ReadU32(file) == 0x10;
}

// A TIM given as the picture replaces the slot whole: it must be the
// slot's kind, size and places, byte for byte in its header, and as long.
bool fitTim(const SlotFitRequest& request, SlotFitResult& result, std::string& reason)
{
    if (request.fileLength != request.slotLength) {
        reason = "is a TIM of another length than the one it would replace";
        return false;
    }
    if (std::memcmp(request.file, request.slot, 8) != 0) {
        reason = "is a TIM of another kind than the one it would replace";
        return false;
    }
    result.bytes.assign(request.file, request.file + request.fileLength);
    result.palette = request.palette < 0 ? 0 : request.palette;
    return true;
}

// A PNG or BMP picture goes into the slot as FitPicture puts it: the
// slot's kind, size, places and CLUT block stay; palette N is the one
// the chunk names, else the one of the picture's name, else 0.
bool fitPicture(const SlotFitRequest& request, SlotFitResult& result, std::string& reason)
{
    TimLayout layout;
    if (CheckTim(request.slot, request.slotLength, &layout) != TIM_OK) {
        reason = "has no TIM to go into";
        return false;
    }
    // A picture of another size is refused before it is decoded.
    uint32_t width = 0;
    uint32_t height = 0;
    if (PeekPictureSize(request.file, request.fileLength, width, height)
        && (width != static_cast<uint32_t>(layout.width) || height != static_cast<uint32_t>(layout.h))) {
        reason = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; the TIM it goes into is "
            + std::to_string(layout.width) + " x " + std::to_string(layout.h);
        return false;
    }
    Picture picture;
    if (!ReadPicture(request.file, request.fileLength, picture, reason))
        return false;
    TimChunk chunk;
    const bool hasChunk = picture.hasChunk && ParseTimChunk(picture.chunk.data(), picture.chunk.size(), chunk)
        && chunk.palette <= INT32_MAX;
    if (picture.hasChunk && !hasChunk)
        result.warning = "its TIM chunk is damaged or of another version, and was ignored";
    int32_t n = request.palette < 0 ? 0 : request.palette;
    AlphaMode mode = request.alpha;
    if (hasChunk) {
        n = static_cast<int32_t>(chunk.palette);
        if (!request.alphaGiven)
            mode = chunk.alpha;
    }
    result.bytes.assign(request.slot, request.slot + request.slotLength);
    if (!FitPicture(picture, result.bytes, layout, n, mode, reason)) {
        result.bytes.clear();
        return false;
    }
    result.palette = n;
    return true;
}

} // namespace

bool FitIntoSlot(const SlotFitRequest& request, SlotFitResult& result, std::string& reason)
{
    result = SlotFitResult();
    if (isTim(request.file, request.fileLength))
        return fitTim(request, result, reason);
    if (IsPngFile(request.file, request.fileLength) || IsBmpFile(request.file, request.fileLength))
        return fitPicture(request, result, reason);
    reason = "is neither a PNG, a BMP nor a TIM file";
    return false;
}
