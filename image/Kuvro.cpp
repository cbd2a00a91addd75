/*
 * Loads a TIM file into FileData and builds its BMP file image in Bitmap. MakeBitmap needs State
 * 1, which only adoptFile sets, after LoadFile or LoadBytes succeeds; Open runs the two in order.
 * Each step allocates its new block before releasing the old one, and every block goes back to
 * ReleaseBytes with its allocation size.
 */
#include "Kuvro.h"

#include <cstring>

#include "BmpFormat.h"
#include "BmpImage.h"
#include "ByteBuffer.h"
#include "ByteOrder.h"
#include "FileHelpers.h"
#include "TimCheck.h"

CKuvro::~CKuvro()
{
    // ReleaseBytes skips nullptr, so a decoder that never loaded or built anything ends without
    // freeing.
    ReleaseBytes(FileData, static_cast<size_t>(FileLength));
    ReleaseBytes(Bitmap, static_cast<size_t>(BitmapSize));
}

int32_t CKuvro::Open(const char* path)
{
    if (LoadFile(path) != 0)
        return 1;
    if (MakeBitmap() != 0)
        return 1;
    return 0;
}

int32_t CKuvro::LoadFile(const char* path)
{
    const int32_t size = GetFileLength(path);
    if (size < 0 || size == kFileLengthTooLarge) {
        // State 0 makes MakeBitmap refuse until a later load succeeds.
        State = 0;
        return 1;
    }
    // The new block is taken before the old one is let go, so running out
    // of memory leaves the decoder as it was.
    uint8_t* data = AllocateBytes(static_cast<size_t>(size));
    if (data == nullptr) {
        State = 0;
        return 1;
    }
    int32_t got = 0;
    if (ReadFileBytes(path, data, size, &got) != 0 || got != size) {
        // Unreadable, or shorter than its size said: nothing usable is loaded.
        ReleaseBytes(data, static_cast<size_t>(size));
        // A failed read drops the old file too, unlike a failed allocation.
        ReleaseBytes(FileData, static_cast<size_t>(FileLength));
        FileData = nullptr;
        FileLength = 0;
        State = 0;
        return 1;
    }
    adoptFile(data, size);
    return 0;
}

int32_t CKuvro::LoadBytes(const uint8_t* data, size_t size)
{
    if (size >= static_cast<size_t>(kFileLengthTooLarge))
        return 1;
    uint8_t* copy = AllocateBytes(size);
    if (copy == nullptr)
        return 1;
    // With size 0, data is never read.
    if (size != 0)
        std::memcpy(copy, data, size);
    adoptFile(copy, static_cast<int32_t>(size));
    return 0;
}

void CKuvro::adoptFile(uint8_t* data, int32_t size)
{
    ReleaseBytes(FileData, static_cast<size_t>(FileLength));
    FileData = data;
    FileLength = size;
    State = 1;
    // Flags is the 32-bit word at bytes 4 to 7; a file under 8 bytes gets 0.
    Flags = size >= 8 ? ReadU32(FileData + 4) : 0;
}

int32_t CKuvro::MakeBitmap()
{
    return MakeBitmap(0);
}

int32_t CKuvro::MakeBitmap(int32_t palette)
{
    if (State == 0)
        return 1;
    TimLayout l;
    if (CheckTim(FileData, static_cast<size_t>(FileLength), &l) != TIM_OK)
        return 1;
    // A 16-bit file has no palette entries, so its palette number is never checked.
    if (l.paletteEntries != 0 && (palette < 0 || palette >= l.palettes))
        return 1;

    uint8_t* bmp = AllocateBytes(static_cast<size_t>(l.totalSize));
    if (bmp == nullptr)
        return 1;
    if (l.paletteEntries != 0)
        WriteBmpPalette(FileData, l, palette, bmp + kBmpPaletteAt);
    WriteBmpRows(FileData + l.pixelsAt, l, l.h, bmp + l.pixelOffset);
    WriteBmpHeaders(bmp, l);

    // The old image goes only now, once nothing above can fail.
    ReleaseBytes(Bitmap, static_cast<size_t>(BitmapSize));
    Bitmap = bmp;
    BitmapInfo = bmp + kBmpFileHeaderBytes;
    BitmapSize = l.totalSize;
    Width = l.width;
    Height = l.h;
    return 0;
}
