// A bitmap's pixels filled straight from the rows of a checked BMP file
// image: 24-bit rows into a 24-bit image of the same byte order, 8-bit rows
// into an indexed image with the file's colour table, 4-bit rows widened to
// 8-bit indices. Only the picture's own pixels are made; the file image is
// read where it lies. The picture keeps the file's depth: the view turns
// only what it paints into screen pixels.

#include <cstdint>
#include <cstring>
#include <new>

#include "BmpLayout.h"
#include "ByteBuffer.h"
#include "PixelConvert.h"
#include "QtGraphics.h"

namespace {

// A picture's pixels in a block of their own, given back to the system
// when the picture goes (a large block is mapped on its own; see
// ByteBuffer.h), so pictures that are gone hold no memory.
struct PixelBlock {
    uint8_t* block;
    size_t size;
};

void releasePixels(void* info)
{
    auto* pixels = static_cast<PixelBlock*>(info);
    ReleaseBytes(pixels->block, pixels->size);
    delete pixels;
}

// An image of width x height in format over a block of its own; a null
// image when memory runs out.
QImage newImage(int width, int height, QImage::Format format, int bitsPerPixel)
{
    const size_t perLine = (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
    if (perLine > SIZE_MAX / static_cast<size_t>(height))
        return QImage();
    const size_t size = perLine * static_cast<size_t>(height);
    auto* pixels = new (std::nothrow) PixelBlock{AllocateBytes(size), size};
    if (pixels == nullptr || pixels->block == nullptr) {
        delete pixels;
        return QImage();
    }
    QImage image(pixels->block, width, height, static_cast<qsizetype>(perLine), format, releasePixels, pixels);
    if (image.isNull())
        releasePixels(pixels);
    return image;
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
    // A picture of the same size and depth as the one held (paging through
    // pictures of one kind) is written over the held one's pixels: no new
    // block and no fresh pages to fault in. Only an image nothing else
    // shares is written over. The layout was checked before this point and
    // nothing below can fail, so a picture is never left half old, half new.
    const bool reuse = image.width() == layout.Width && image.height() == layout.Height
                       && image.format() == format && image.isDetached();
    QImage fresh;
    if (!reuse) {
        fresh = newImage(layout.Width, layout.Height, format, layout.BitCount == 24 ? 24 : 8);
        if (fresh.isNull())
            return false;
    }
    QImage& filled = reuse ? image : fresh;
    if (format == QImage::Format_Indexed8)
        filled.setColorTable(colourTable(layout, bytes));

    const size_t rowBytes = layout.BitCount == 24 ? static_cast<size_t>(layout.Width) * 3 : layout.Width;
    uchar* const pixels = filled.bits();  // the block's own: no copy is made
    const auto perLine = static_cast<size_t>(filled.bytesPerLine());
    for (int y = 0; y < layout.Height; ++y) {
        const int fileRow = layout.TopDown ? y : layout.Height - 1 - y;
        const uint8_t* from = bytes + layout.PixelOffset + layout.Stride * static_cast<size_t>(fileRow);
        uchar* to = pixels + perLine * static_cast<size_t>(y);
        if (layout.BitCount == 4)
            WidenNibbles(from, to, layout.Width);
        else
            std::memcpy(to, from, rowBytes);
    }
    if (!reuse)
        image = std::move(fresh);
    return true;
}
