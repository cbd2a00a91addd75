#include "OpenFailure.h"

#include <cinttypes>
#include <cstdio>

#include "FileHelpers.h"
#include "Kuvro.h"
#include "TimCheck.h"

std::string DescribeOpenFailure(const CKuvro& decoder, const char* path)
{
    if (decoder.State == 0) {
        // LoadFile failed: no size (missing path, not a regular file), a
        // file too large to load, unreadable or shorter than its size
        // (FileData released), or no memory for the bytes (FileData kept
        // from the file before).
        const int32_t length = GetFileLength(path);
        if (length == kFileLengthTooLarge)
            return "cannot be read (2 GiB or larger)";
        if (length < 0 || decoder.FileData == nullptr)
            return "cannot be read";
        return "out of memory";
    }

    // The file is loaded; MakeBitmap refused it or found no memory.
    const TimStatus status = CheckTim(decoder.FileData, static_cast<size_t>(decoder.FileLength), nullptr);
    if (status == TIM_UNSUPPORTED_KIND) {
        char text[64];
        std::snprintf(text, sizeof text, "%s (flags 0x%08" PRIX32 ")", TimStatusText(status), decoder.Flags);
        return text;
    }
    if (status != TIM_OK)
        return TimStatusText(status);
    return "out of memory";
}
