#include "QtBitmap.h"

#include <algorithm>
#include <cstring>

#include "BmpLayout.h"
#include "ByteBuffer.h"
#include "ScreenPixels.h"

QtBitmap::~QtBitmap()
{
    QtBitmap::Clear();
}

void QtBitmap::Clear()
{
    ReleaseBytes(block_, size_);
    block_ = nullptr;
    size_ = 0;
    width_ = 0;
    height_ = 0;
}

// The rows are copied as the file holds them, padding and order included,
// so the copy is one piece at memory speed. The pixels live in a block of
// their own, given back to the system when the picture goes (a large block
// is mapped on its own; see ByteBuffer.h), so pictures that are gone hold
// no memory.
bool QtBitmap::Assign(const TBmpLayout& layout, const uint8_t* bytes)
{
    // The layout was checked: its rows lie inside bytes, so their size fits.
    const size_t size = layout.Stride * static_cast<size_t>(layout.Height);
    // Rows of the same size as the ones held (paging through pictures of
    // one kind) are written over the held ones: no new block and no fresh
    // pages to fault in. Nothing below can fail once the block is there,
    // so a picture is never left half old, half new.
    uint8_t* block = size == size_ ? block_ : AllocateBytes(size);
    if (block == nullptr)
        return false;
    if (block != block_) {
        ReleaseBytes(block_, size_);
        block_ = block;
        size_ = size;
    }
    std::memcpy(block_, bytes + layout.PixelOffset, size);
    width_ = layout.Width;
    height_ = layout.Height;
    bitCount_ = layout.BitCount;
    stride_ = layout.Stride;
    topDown_ = layout.TopDown;

    // The file's colours (B, G, R, reserved) as screen pixels.
    const uint8_t* entry = bytes + layout.PaletteOffset;
    for (int i = 0; i < layout.PaletteCount; ++i, entry += 4)
        colours_[i] = 0xFF000000u | uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
    std::fill(colours_ + layout.PaletteCount, colours_ + 256, 0xFF000000u);
    if (bitCount_ == 4)
        NibblePairs(colours_, pairs_);
    return true;
}

const uint8_t* QtBitmap::row(int y) const
{
    const int fileRow = topDown_ ? y : height_ - 1 - y;
    return block_ + stride_ * static_cast<size_t>(fileRow);
}

void QtBitmap::ToScreen(const QRect& area, uchar* to, qsizetype perLine) const
{
    const int left = area.left();
    const int width = area.width();
    for (int y = 0; y < area.height(); ++y) {
        const uint8_t* from = row(area.top() + y);
        auto* const screen = reinterpret_cast<uint32_t*>(to + perLine * y);
        if (bitCount_ == 4)
            NibblesToScreen(from, left, pairs_, screen, width);
        else if (bitCount_ == 8)
            IndicesToScreen(from + left, colours_, screen, width);
        else  // 24-bit: blue, green, red
            BgrToScreen(from + 3 * static_cast<size_t>(left), screen, width);
    }
}
