#include "BmpImage.h"

#include <algorithm>
#include <cstring>

#include "BmpFormat.h"
#include "Kuvro.h"
#include "PixelConvert.h"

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

} // namespace

void WriteBmpHeaders(uint8_t* bmp, const TimLayout& l)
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

void WriteBmpPalette(const uint8_t* file, const TimLayout& l, int32_t palette, uint8_t* entries)
{
    CKuvro::ConvertClut(file + PaletteWordsAt(l, palette), entries, static_cast<int16_t>(l.paletteEntries));
}

void WriteBmpRows(const uint8_t* file, const TimLayout& l, int32_t first, int32_t count, uint8_t* rows)
{
    const size_t sourceRow = 2 * static_cast<size_t>(l.w);
    const size_t padding = static_cast<size_t>(l.stride - l.rowBytes);
    for (int32_t r = first; r < first + count; ++r) {
        const uint8_t* source = file + l.pixelsAt + static_cast<size_t>(l.h - 1 - r) * sourceRow;
        uint8_t* row = rows + static_cast<size_t>(r - first) * static_cast<size_t>(l.stride);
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
    }
}

BmpBytes::BmpBytes(const uint8_t* file, const TimLayout& layout, int32_t palette)
    : file_(file), layout_(layout), head_(static_cast<size_t>(layout.pixelOffset))
{
    WriteBmpHeaders(head_.data(), layout_);
    if (layout_.paletteEntries != 0)
        WriteBmpPalette(file_, layout_, palette, head_.data() + kBmpPaletteAt);
    const size_t stride = static_cast<size_t>(layout_.stride);
    const size_t rows = std::max<size_t>(1, kBandBytes / stride);
    bandRows_ = static_cast<int32_t>(std::min<size_t>(rows, static_cast<size_t>(std::max(layout_.h, 1))));
    band_.resize(static_cast<size_t>(bandRows_) * stride);
}

const uint8_t* BmpBytes::piece(size_t offset, size_t& count)
{
    const size_t pixelOffset = static_cast<size_t>(layout_.pixelOffset);
    if (offset < pixelOffset) {
        count = pixelOffset - offset;
        return head_.data() + offset;
    }
    // The band starts at the row that holds offset.
    const size_t stride = static_cast<size_t>(layout_.stride);
    const size_t into = offset - pixelOffset;
    const int32_t first = static_cast<int32_t>(into / stride);
    const int32_t rows = std::min(bandRows_, layout_.h - first);
    WriteBmpRows(file_, layout_, first, rows, band_.data());
    const size_t skip = into - static_cast<size_t>(first) * stride;
    count = static_cast<size_t>(rows) * stride - skip;
    return band_.data() + skip;
}
