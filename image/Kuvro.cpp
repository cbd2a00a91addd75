#include "Kuvro.h"

#include <cstring>

#include "BmpFormat.h"
#include "ByteBuffer.h"
#include "ColourWord.h"
#include "FileHelpers.h"
#include "PixelConvert.h"
#include "TimCheck.h"

namespace {

void writeU16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void writeU32(uint8_t* p, uint32_t v)
{
    writeU16(p, v);
    writeU16(p + 2, v >> 16);
}

void writeHeaders(uint8_t* bmp, const TimLayout& l)
{
    std::memset(bmp, 0, kBmpFileHeaderBytes);
    bmp[0] = 'B';
    bmp[1] = 'M';
    writeU32(bmp + 2, static_cast<uint32_t>(l.totalSize));
    writeU32(bmp + 10, static_cast<uint32_t>(l.pixelOffset));

    uint8_t* info = bmp + kBmpFileHeaderBytes;
    std::memset(info, 0, kBmpInfoHeaderBytes);
    writeU32(info + 0, kBmpInfoHeaderBytes);
    writeU32(info + 4, static_cast<uint32_t>(l.width));
    writeU32(info + 8, static_cast<uint32_t>(l.h));
    writeU16(info + 12, 1);
    writeU16(info + 14, static_cast<uint32_t>(l.bitCount));
}

// Converts the TIM rows, top row first, into bottom-up BMP rows with zeroed
// row padding.
void writeRows(const uint8_t* file, uint8_t* bmp, const TimLayout& l)
{
    const size_t sourceRow = 2 * static_cast<size_t>(l.w);
    const size_t padding = static_cast<size_t>(l.stride - l.rowBytes);
    const uint8_t* source = file + l.pixelsAt;
    for (int32_t y = 0; y < l.h; ++y) {
        uint8_t* row = bmp + l.pixelOffset + static_cast<size_t>(l.h - 1 - y) * l.stride;
        switch (l.kind) {
        case TIM_KIND_16BIT:
            Convert15To24(source, row, static_cast<int16_t>(l.w));
            break;
        case TIM_KIND_4BIT:
            std::memcpy(row, source, sourceRow);
            SwapNibbles(row, static_cast<int32_t>(sourceRow));
            break;
        default:
            std::memcpy(row, source, sourceRow);
            break;
        }
        if (padding != 0)
            std::memset(row + l.rowBytes, 0, padding);
        source += sourceRow;
    }
}

} // namespace

CKuvro::~CKuvro()
{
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
    if (l.paletteEntries != 0 && (palette < 0 || palette >= l.palettes))
        return 1;

    uint8_t* bmp = AllocateBytes(static_cast<size_t>(l.totalSize));
    if (bmp == nullptr)
        return 1;
    if (l.paletteEntries != 0)
        ConvertClut(FileData + PaletteWordsAt(l, palette), bmp + kBmpPaletteAt,
                    static_cast<int16_t>(l.paletteEntries));
    writeRows(FileData, bmp, l);
    writeHeaders(bmp, l);

    ReleaseBytes(Bitmap, static_cast<size_t>(BitmapSize));
    Bitmap = bmp;
    BitmapInfo = bmp + kBmpFileHeaderBytes;
    BitmapSize = l.totalSize;
    Width = l.width;
    Height = l.h;
    return 0;
}

void CKuvro::ConvertClut(const uint8_t* source, uint8_t* destination, int16_t count)
{
    int32_t i = 0;
    do {
        WriteBmpPixel(ReadU16(source), destination);
        destination[3] = 0;
        source += 2;
        destination += 4;
    } while (++i < count);
}
