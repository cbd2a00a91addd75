// A bitmap's pixels filled straight from the rows of a checked BMP file
// image: 24-bit rows into a 24-bit image of the same byte order, 8-bit rows
// into an indexed image with the file's colour table, 4-bit rows widened to
// 8-bit indices. Only the picture's own pixels are made; the file image is
// read where it lies.

#include <cstring>

#include "BmpLayout.h"
#include "QtGraphics.h"

namespace {

// Each byte of a 4-bit row as its two pixels, left (high nibble) first.
struct NibblePairs {
    uint8_t pairs[256][2];
    constexpr NibblePairs() : pairs()
    {
        for (int b = 0; b < 256; ++b) {
            pairs[b][0] = static_cast<uint8_t>(b >> 4);
            pairs[b][1] = static_cast<uint8_t>(b & 15);
        }
    }
};
constexpr NibblePairs kNibblePairs;

void widenNibbles(uchar* to, const uint8_t* from, int width)
{
    const int whole = width / 2;
    for (int i = 0; i < whole; ++i)
        std::memcpy(to + 2 * i, kNibblePairs.pairs[from[i]], 2);
    if (width % 2 != 0)
        to[width - 1] = kNibblePairs.pairs[from[whole]][0];
}

// The file's colours (B, G, R, reserved), filled up to 256 with black so
// that any index in a row names a colour.
QList<QRgb> colourTable(const TBmpLayout& layout, const uint8_t* bytes)
{
    QList<QRgb> table(256, qRgb(0, 0, 0));
    const uint8_t* entry = bytes + layout.PaletteOffset;
    for (int i = 0; i < layout.PaletteCount; ++i, entry += 4)
        table[i] = qRgb(entry[2], entry[1], entry[0]);
    return table;
}

} // namespace

bool QtBitmap::Assign(const TBmpLayout& layout, const uint8_t* bytes)
{
    const QImage::Format format = layout.BitCount == 24 ? QImage::Format_BGR888 : QImage::Format_Indexed8;
    QImage filled(layout.Width, layout.Height, format);
    if (filled.isNull())
        return false;
    if (format == QImage::Format_Indexed8)
        filled.setColorTable(colourTable(layout, bytes));

    const size_t rowBytes = layout.BitCount == 24 ? static_cast<size_t>(layout.Width) * 3 : layout.Width;
    uchar* const pixels = filled.bits();
    const auto perLine = static_cast<size_t>(filled.bytesPerLine());
    for (int y = 0; y < layout.Height; ++y) {
        const int fileRow = layout.TopDown ? y : layout.Height - 1 - y;
        const uint8_t* from = bytes + layout.PixelOffset + layout.Stride * static_cast<size_t>(fileRow);
        uchar* to = pixels + perLine * static_cast<size_t>(y);
        if (layout.BitCount == 4)
            widenNibbles(to, from, layout.Width);
        else
            std::memcpy(to, from, rowBytes);
    }
    image = std::move(filled);
    return true;
}
