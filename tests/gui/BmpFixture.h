/*
 * Builds BMP file images in memory for the 4-, 8- and 24-bit layouts, and gives the colour each
 * pixel should show so tests can compare what is painted against it. makeBmp writes a 14-byte file
 * header, a 40-byte info header, the colour table and then the rows, each padded to a 4-byte
 * stride. expectedAt applies the same colour rules makeBmp wrote.
 */
#ifndef KUVRO_TESTS_GUI_BMPFIXTURE_H
#define KUVRO_TESTS_GUI_BMPFIXTURE_H

// BMP file images of the three layouts the bitmap reads, with a colour for
// each pixel that tells it from its neighbours.

#include <cstdint>

#include <QColor>

#include "TimFixture.h"

namespace fixture {

// A BMP file image: bits 4, 8 or 24, height negative for top-down rows,
// coloursUsed 0 for a full colour table.
struct BmpShape {
    uint16_t bits;
    int32_t width;
    int32_t height;
    uint32_t coloursUsed = 0;
};

inline int colourCount(const BmpShape& s)
{
    // No table for 24 bits; otherwise coloursUsed if set, else a full table of 16 or 256 entries.
    return s.bits == 24 ? 0 : s.coloursUsed != 0 ? static_cast<int>(s.coloursUsed) : 1 << s.bits;
}

// The picture's colours, with y = 0 the top row.
inline int indexAt(const BmpShape& s, int x, int y)
{
    // Always below colourCount, so every index has a table entry: x=2, y=1 with 16 colours gives
    // (6+5)%16 = 11. It is used only for 4- and 8-bit shapes, where colourCount is not zero.
    return (x * 3 + y * 5) % colourCount(s);
}

inline QRgb paletteColour(int i)
{
    return qRgb((i * 7) & 0xFF, (i * 5) & 0xFF, (i * 3) & 0xFF);
}

inline QRgb directColour(int x, int y)
{
    return qRgb((x ^ y) & 0xFF, (y * 29 + x) & 0xFF, (x * 17 + y) & 0xFF);
}

inline QRgb expectedAt(const BmpShape& s, int x, int y)
{
    return s.bits == 24 ? directColour(x, y) : paletteColour(indexAt(s, x, y));
}

inline Bytes makeBmp(const BmpShape& s)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    // Rows round up to whole 32-bit words: width 301 at 4 bits is 1204 bits, and (1204+31)/32*4
    // gives 152 bytes.
    const uint32_t stride = (static_cast<uint32_t>(s.width) * s.bits + 31) / 32 * 4;
    // 14 + 40 header bytes plus 4 per table entry, so 16 colours put the pixels at 118.
    const uint32_t offset = 54 + 4 * static_cast<uint32_t>(colourCount(s));
    Bytes b{'B', 'M'};
    put32(b, offset + stride * static_cast<uint32_t>(rows));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(s.width));
    put32(b, static_cast<uint32_t>(s.height));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, 0);
    put32(b, stride * static_cast<uint32_t>(rows));
    put32(b, 0);
    put32(b, 0);
    put32(b, s.coloursUsed);
    put32(b, 0);
    for (int i = 0; i < colourCount(s); ++i) {
        const QRgb c = paletteColour(i);
        // Table entries are stored blue, green, red, then a zero byte.
        b.insert(b.end(), {static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
                           static_cast<uint8_t>(qRed(c)), 0});
    }
    for (int r = 0; r < rows; ++r) {
        // A positive height stores the bottom row first, so file row 0 holds y = rows-1.
        const int y = s.height < 0 ? r : rows - 1 - r;
        // The filler also fills the unused low nibble of an odd 4-bit width's last byte, so a
        // reader that shows padding gets wrong colours.
        Bytes row(stride, 0xEE);  // padding that must not show
        for (int x = 0; x < s.width; ++x) {
            if (s.bits == 24) {
                const QRgb c = directColour(x, y);
                row[x * 3] = static_cast<uint8_t>(qBlue(c));
                row[x * 3 + 1] = static_cast<uint8_t>(qGreen(c));
                row[x * 3 + 2] = static_cast<uint8_t>(qRed(c));
            } else if (s.bits == 8) {
                row[x] = static_cast<uint8_t>(indexAt(s, x, y));
            } else {
                uint8_t& byte = row[x / 2];
                // The even pixel goes in the high nibble.
                if (x % 2 == 0)
                    byte = static_cast<uint8_t>((byte & 0x0F) | (indexAt(s, x, y) << 4));
                else
                    byte = static_cast<uint8_t>((byte & 0xF0) | indexAt(s, x, y));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

} // namespace fixture

#endif
