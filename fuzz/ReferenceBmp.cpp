/*
 * Builds the BMP file image expected from a TIM directly from its header words, as an independent
 * check on the decoder. It refuses the input, giving nothing, unless the first word is 16, the
 * flags are 2, 8 or 9, palette 0 and the pixel block lie within length, the width is at least 1,
 * the height is not negative and the whole BMP fits in INT32_MAX bytes. It then writes the file
 * and info headers and palette 0 as blue, green, red, 0. The rows are written bottom-up, each
 * padded to a multiple of 4 bytes.
 */
#include "ReferenceBmp.h"

namespace {

// Little-endian reads; u32 joins two u16 reads.
uint32_t u16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t u32(const uint8_t* p)
{
    return u16(p) | (u16(p + 2) << 16);
}

// Stores the low `bytes` bytes of value little-endian at `at`; b must already reach at + bytes.
void put(std::vector<uint8_t>& b, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Blue, green and red of a 15-bit colour word, each 5-bit value times 8.
void putColour(std::vector<uint8_t>& b, size_t at, uint32_t word)
{
    // For example, word 0x0001 gives bytes 0, 0, 8.
    b[at] = static_cast<uint8_t>(((word >> 10) & 31) * 8);
    b[at + 1] = static_cast<uint8_t>(((word >> 5) & 31) * 8);
    b[at + 2] = static_cast<uint8_t>((word & 31) * 8);
}

} // namespace

std::optional<std::vector<uint8_t>> ReferenceBmp(const uint8_t* data, size_t length)
{
    // Eight bytes are needed before the magic and flags words can be read.
    if (length < 8 || u32(data) != 16)
        return std::nullopt;
    const uint32_t flags = u32(data + 4);
    if (flags != 2 && flags != 8 && flags != 9)
        return std::nullopt;

    const int64_t entries = flags == 2 ? 0 : flags == 8 ? 16 : 256;
    int64_t pixelBlock = 8;
    if (entries != 0) {
        // Palette 0's words start at 20, so 16 entries need 52 bytes. The pixel block then starts
        // the CLUT length word's count of bytes further on.
        if (length < 12 || 20 + 2 * entries > static_cast<int64_t>(length))
            return std::nullopt;
        pixelBlock += u32(data + 8);
    }
    if (pixelBlock + 12 > static_cast<int64_t>(length))
        return std::nullopt;
    // Width and height are read as signed 16-bit values, so 0xFFFF is -1 and is refused. w counts
    // 16-bit units.
    const int64_t w = static_cast<int16_t>(u16(data + pixelBlock + 8));
    const int64_t h = static_cast<int16_t>(u16(data + pixelBlock + 10));
    if (w < 1 || h < 0)
        return std::nullopt;
    const int64_t pixelsAt = pixelBlock + 12;
    if (pixelsAt + 2 * w * h > static_cast<int64_t>(length))
        return std::nullopt;

    const int64_t width = flags == 2 ? w : flags == 8 ? 4 * w : 2 * w;
    const int64_t rowBytes = flags == 2 ? 3 * w : 2 * w;
    // Rounds up to a multiple of 4; for example, rowBytes 9 gives stride 12.
    const int64_t stride = rowBytes % 4 == 0 ? rowBytes : rowBytes / 4 * 4 + 4;
    // This is 118 for 16 entries and 1078 for 256.
    const int64_t pixelOffset = 54 + 4 * entries;
    const int64_t total = pixelOffset + stride * h;
    if (total > INT32_MAX)
        return std::nullopt;

    // Zero-filled, so padding and the unset header fields stay 0.
    std::vector<uint8_t> bmp(static_cast<size_t>(total), 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(bmp, 2, static_cast<uint32_t>(total), 4);
    put(bmp, 10, static_cast<uint32_t>(pixelOffset), 4);
    put(bmp, 14, 40, 4);
    put(bmp, 18, static_cast<uint32_t>(width), 4);
    put(bmp, 22, static_cast<uint32_t>(h), 4);
    put(bmp, 26, 1, 2);
    put(bmp, 28, flags == 2 ? 24 : flags == 8 ? 4 : 8, 2);
    for (int64_t n = 0; n < entries; ++n)
        putColour(bmp, static_cast<size_t>(54 + 4 * n), u16(data + 20 + 2 * n));

    for (int64_t y = 0; y < h; ++y) {
        const uint8_t* source = data + pixelsAt + 2 * w * y;
        // BMP rows run bottom-up: TIM row y lands in BMP row h - 1 - y.
        const size_t row = static_cast<size_t>(pixelOffset + (h - 1 - y) * stride);
        for (int64_t i = 0; i < 2 * w; i += 2) {
            if (flags == 2) {
                // Each 2-byte word gives 3 bytes at offset 3 * i / 2; for example, i = 4 writes at
                // byte 6.
                putColour(bmp, row + static_cast<size_t>(3 * i / 2), u16(source + i));
                continue;
            }
            for (int64_t k = i; k < i + 2; ++k) {
                const uint8_t b = source[k];
                // 4-bit: the left pixel moves from the low to the high nibble.
                bmp[row + static_cast<size_t>(k)] = flags == 8 ? static_cast<uint8_t>((b & 15) << 4 | b >> 4) : b;
            }
        }
    }
    return bmp;
}
