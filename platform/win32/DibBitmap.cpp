#include "DibBitmap.h"

#include <cstring>
#include <new>

#include "BmpLayout.h"

bool DibBitmap::Assign(const TBmpLayout& layout, const uint8_t* bytes)
{
    // The header is made anew from the checked layout, so any info header
    // the check takes is drawn alike. Its size and the colour table keep the
    // rows that follow on a 4-byte boundary.
    const size_t paletteBytes = 4 * static_cast<size_t>(layout.PaletteCount);
    const size_t infoBytes = sizeof(BITMAPINFOHEADER) + paletteBytes;
    const size_t pixelBytes = layout.Stride * static_cast<size_t>(layout.Height);
    const size_t bytesNeeded = infoBytes + pixelBytes;
    // A picture no larger than the one before takes its memory, whose pages
    // are in place already: fresh pages cost more than copying into them.
    std::unique_ptr<uint8_t[]> data;
    if (bytesNeeded <= capacity_) {
        data = std::move(data_);
    } else {
        data.reset(new (std::nothrow) uint8_t[bytesNeeded]);
        if (!data)
            return false;
        capacity_ = bytesNeeded;
    }

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = layout.Width;
    header.biHeight = layout.TopDown ? -layout.Height : layout.Height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(layout.BitCount);
    header.biCompression = BI_RGB;
    header.biClrUsed = static_cast<DWORD>(layout.PaletteCount);
    std::memcpy(data.get(), &header, sizeof header);
    std::memcpy(data.get() + sizeof header, bytes + layout.PaletteOffset, paletteBytes);
    std::memcpy(data.get() + infoBytes, bytes + layout.PixelOffset, pixelBytes);

    data_ = std::move(data);
    info_ = reinterpret_cast<const BITMAPINFO*>(data_.get());
    bits_ = data_.get() + infoBytes;
    width_ = layout.Width;
    height_ = layout.Height;
    return true;
}

void DibBitmap::Clear()
{
    data_.reset();
    capacity_ = 0;
    info_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void DibBitmap::Draw(HDC dc, int x, int y) const
{
    if (Empty())
        return;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                      static_cast<UINT>(height_), bits_, info_, DIB_RGB_COLORS);
}
