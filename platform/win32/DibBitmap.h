#ifndef KUVRO_PLATFORM_WIN32_DIBBITMAP_H
#define KUVRO_PLATFORM_WIN32_DIBBITMAP_H

// A bitmap kept as a device-independent bitmap: a BITMAPINFO with its
// colour table and the rows as the BMP file image stores them, drawn with
// SetDIBitsToDevice. Nothing is converted pixel by pixel.

#include <memory>

#include "Native.h"
#include "Win32.h"

class DibBitmap : public TNativeBitmap {
public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return bits_ == nullptr; }
    bool Assign(const TBmpLayout& layout, const uint8_t* bytes) override;
    void Clear() override;

    // Draws the whole picture with its top-left corner at x, y; the device
    // context's clipping keeps the work to what is visible.
    void Draw(HDC dc, int x, int y) const;

private:
    std::unique_ptr<uint8_t[]> data_;  // BITMAPINFO and colour table, then the rows
    size_t capacity_ = 0;              // bytes data_ holds
    const BITMAPINFO* info_ = nullptr;
    const uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

#endif
