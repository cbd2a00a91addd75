/*
 * Reads the little-endian BMP file header and BITMAPINFOHEADER, and accepts only uncompressed
 * single-plane 4-, 8- or 24-bit images whose colour table and rows lie inside the given bytes. The
 * checks run in order: signature and header size, then a zero width or height (reported as Empty
 * before the other fields are judged), then format fields, colour table and pixel extent. Layout
 * is written only when every check passes.
 */
#include "BmpLayout.h"

#include <limits>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; later versions only add fields
constexpr uint32_t kNoCompression = 0;    // BI_RGB

uint32_t u32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t u16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

TBmpCheck CheckBmpLayout(const uint8_t* bytes, size_t size, TBmpLayout& layout)
{
    if (bytes == nullptr || size < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return TBmpCheck::Invalid;
    const uint8_t* info = bytes + kFileHeaderSize;
    const uint32_t pixelOffset = u32(bytes + 10);
    const uint32_t infoSize = u32(info);
    const auto width = static_cast<int32_t>(u32(info + 4));
    const auto height = static_cast<int32_t>(u32(info + 8));
    const uint16_t planes = u16(info + 12);
    const uint16_t bitCount = u16(info + 14);
    const uint32_t compression = u32(info + 16);
    const uint32_t coloursUsed = u32(info + 32);

    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize)
        return TBmpCheck::Invalid;
    if (width == 0 || height == 0)
        return TBmpCheck::Empty;
    // The most negative height is refused because its magnitude would not fit the int32_t Height
    // stored below.
    if (width < 0 || height == std::numeric_limits<int32_t>::min() || planes != 1 || compression != kNoCompression)
        return TBmpCheck::Invalid;
    if (bitCount != 4 && bitCount != 8 && bitCount != 24)
        return TBmpCheck::Invalid;

    const uint32_t maxColours = bitCount == 24 ? 0 : 1u << bitCount;
    // A colours-used of 0 means the full table: 16 for 4-bit, 256 for 8-bit and none for 24-bit,
    // so any nonzero count at 24 bits is refused.
    const uint32_t colours = coloursUsed != 0 ? coloursUsed : maxColours;
    if (colours > maxColours)
        return TBmpCheck::Invalid;
    const uint64_t paletteOffset = kFileHeaderSize + infoSize;
    if (paletteOffset + 4ull * colours > pixelOffset)
        return TBmpCheck::Invalid;

    // Rows are padded to whole 32-bit words. Every size below fits 64 bits:
    // width and height are below 2^31 and a pixel takes at most 24 bits.
    const uint64_t rowBits = static_cast<uint64_t>(width) * bitCount;
    // For example, width 5 at 4 bits is 20 bits, rounded up to 32, giving a stride of 4 bytes; at
    // 24 bits it is 120 bits, giving 16 bytes.
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    const uint64_t rows = height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(height)) : height;
    const uint64_t end = pixelOffset + stride * rows;
    // The second test matters only where size_t is narrower than 64 bits.
    if (end > size || end > std::numeric_limits<size_t>::max())
        return TBmpCheck::Invalid;

    layout.Width = width;
    layout.Height = static_cast<int32_t>(rows);
    layout.BitCount = bitCount;
    layout.TopDown = height < 0;
    layout.PaletteOffset = static_cast<size_t>(paletteOffset);
    layout.PaletteCount = static_cast<int>(colours);
    layout.PixelOffset = pixelOffset;
    layout.Stride = static_cast<size_t>(stride);
    layout.FileSize = static_cast<size_t>(end);
    return TBmpCheck::Valid;
}
