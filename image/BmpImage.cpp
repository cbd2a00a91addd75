/*
 * Turns a checked TIM into a BMP file image: the headers, the palette as blue, green, red, 0
 * entries, then rows stored bottom-up and padded to the layout's stride. BmpBytes serves that
 * image in bands without holding it whole. The constructor builds the headers and palette into
 * head_ once. Each piece call fills the single band_ buffer from head_ and from rows fetched
 * through TimRows, so a pointer returned earlier sees its bytes overwritten by the next call. A
 * failed row read sets unreadable_ and yields no bytes.
 */
#include "BmpImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "BmpFormat.h"
#include "ByteBuffer.h"
#include "PixelConvert.h"

namespace {

// Little-endian writers; writeU32 is two writeU16 calls.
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

// bmp must hold 54 bytes. Zeroing leaves compression, image size, resolution and colour counts at
// 0, and the positive height marks the rows as bottom-up.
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

// The palette's words are found with PaletteWordsAt. The entry count of 16 or 256 fits the int16_t
// cast.
void WriteBmpPalette(const uint8_t* file, const TimLayout& l, int32_t palette, uint8_t* entries)
{
    ConvertClut(file + PaletteWordsAt(l, palette), entries, static_cast<int16_t>(l.paletteEntries));
}

// timRows holds count TIM rows top-down; output row i comes from source row count - 1 - i, so with
// count 3, BMP row 0 is built from source row 2.
void WriteBmpRows(const uint8_t* timRows, const TimLayout& l, int32_t count, uint8_t* bmpRows)
{
    const size_t sourceRow = 2 * static_cast<size_t>(l.w);
    // The stride - rowBytes pad bytes are zeroed on each row, so every byte of the row is written.
    const size_t padding = static_cast<size_t>(l.stride - l.rowBytes);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* source = timRows + static_cast<size_t>(count - 1 - i) * sourceRow;
        uint8_t* row = bmpRows + static_cast<size_t>(i) * static_cast<size_t>(l.stride);
        switch (l.kind) {
        case TIM_KIND_16BIT:
            Convert15To24(source, row, static_cast<int16_t>(l.w));
            break;
        case TIM_KIND_4BIT:
            CopySwappedNibbles(source, row, static_cast<int32_t>(sourceRow));
            break;
        default:
            std::memcpy(row, source, sourceRow);
            break;
        }
        if (padding != 0)
            std::memset(row + l.rowBytes, 0, padding);
    }
}

// A bandBytes of 0 is raised to 1. head is the TIM file, and head_ holds the pixelOffset bytes
// before the rows. band_ is the only output buffer, and std::bad_alloc is thrown if it cannot be
// had.
BmpBytes::BmpBytes(const uint8_t* head, const TimLayout& layout, int32_t palette, TimRows& rows,
                   size_t bandBytes)
    : layout_(layout), rows_(rows), head_(static_cast<size_t>(layout.pixelOffset)),
      row_(static_cast<size_t>(layout.stride)), bandBytes_(std::max<size_t>(bandBytes, 1))
{
    WriteBmpHeaders(head_.data(), layout_);
    if (layout_.paletteEntries != 0)
        WriteBmpPalette(head, layout_, palette, head_.data() + kBmpPaletteAt);
    // bandSize_ is also what the destructor releases. A piece never exceeds it, because it runs at
    // most to the next multiple of bandBytes_ and the end of the file.
    bandSize_ = std::min(bandBytes_, size());
    band_ = AllocateBytes(bandSize_);
    if (band_ == nullptr)
        throw std::bad_alloc();
}

BmpBytes::~BmpBytes()
{
    ReleaseBytes(band_, bandSize_);
}

// Returns the bytes from offset to the end of its band or of the file. For example, with bandBytes
// 100 and offset 250, end is 300 and count is 50.
const uint8_t* BmpBytes::piece(size_t offset, size_t& count)
{
    const size_t end = std::min(size(), (offset / bandBytes_ + 1) * bandBytes_);
    const size_t pixelOffset = static_cast<size_t>(layout_.pixelOffset);
    const size_t stride = static_cast<size_t>(layout_.stride);
    uint8_t* out = band_;
    size_t at = offset;
    if (at < pixelOffset) {
        const size_t n = std::min(end, pixelOffset) - at;
        std::memcpy(out, head_.data() + at, n);
        out += n;
        at += n;
    }
    if (at < end) {
        // BMP rows lo to hi - 1 hold the bytes; BMP row r is TIM row
        // h - 1 - r, which is row hi - 1 - r of those read.
        const int32_t lo = static_cast<int32_t>((at - pixelOffset) / stride);
        const int32_t hi = static_cast<int32_t>(
            std::min<size_t>(static_cast<size_t>(layout_.h), (end - pixelOffset + stride - 1) / stride));
        const uint8_t* source = rows_.rows(layout_.h - hi, hi - lo);
        if (source == nullptr) {
            unreadable_ = true;
            count = 0;
            return nullptr;
        }
        const size_t sourceRow = 2 * static_cast<size_t>(layout_.w);
        while (at < end) {
            const size_t into = at - pixelOffset;
            const int32_t r = static_cast<int32_t>(into / stride);
            const size_t within = into - static_cast<size_t>(r) * stride;
            // A run of whole rows ending at BMP row r + rows - 1 comes from source indices hi - r
            // - rows upward, reversed by WriteBmpRows. With r 0, rows 3 and hi 3, it starts at
            // index 0.
            if (within == 0 && end - at >= stride) {
                // Whole rows go straight into the band.
                const int32_t rows = static_cast<int32_t>(std::min<size_t>((end - at) / stride,
                                                                           static_cast<size_t>(hi - r)));
                WriteBmpRows(source + static_cast<size_t>(hi - r - rows) * sourceRow, layout_, rows, out);
                out += static_cast<size_t>(rows) * stride;
                at += static_cast<size_t>(rows) * stride;
            } else {
                // A row cut by the band's start or end is built whole in row_, and only its needed
                // bytes are copied.
                WriteBmpRows(source + static_cast<size_t>(hi - 1 - r) * sourceRow, layout_, 1, row_.data());
                const size_t n = std::min(stride - within, end - at);
                std::memcpy(out, row_.data() + within, n);
                out += n;
                at += n;
            }
        }
    }
    count = end - offset;
    return band_;
}
