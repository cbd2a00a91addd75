#include "SlotFit.h"

#include <cstring>

#include "ByteOrder.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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

} // namespace

bool FitIntoSlot(const SlotFitRequest& request, SlotFitResult& result, std::string& reason)
{
    result = SlotFitResult();
    if (isTim(request.file, request.fileLength))
        return fitTim(request, result, reason);
    if (request.fileLength >= sizeof kPngSignature &&
        std::memcmp(request.file, kPngSignature, sizeof kPngSignature) == 0) {
        reason = "is a PNG file, which cannot be put back yet";
        return false;
    }
    reason = "is neither a PNG, a BMP nor a TIM file";
    return false;
}
