#ifndef KUVRO_PLATFORM_QT_QTBITMAP_H
#define KUVRO_PLATFORM_QT_QTBITMAP_H

// A bitmap's pixels, kept as the rows of its BMP file image are (4, 8 or
// 24 bits a pixel): loading a picture copies its rows in one piece, and the
// view turns only what it paints into screen pixels.

#include <cstddef>
#include <cstdint>

#include <QImage>
#include <QRect>

#include "Native.h"

class QtBitmap : public TNativeBitmap {
public:
    QtBitmap() = default;
    ~QtBitmap() override;
    QtBitmap(const QtBitmap&) = delete;
    QtBitmap& operator=(const QtBitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return block_ == nullptr; }
    bool Assign(const TBmpLayout& layout, const uint8_t* bytes) override;
    void Clear() override;

    QRect Rect() const { return QRect(0, 0, width_, height_); }
    // The pixels of area (inside Rect()) as screen pixels (the words of
    // QImage::Format_RGB32): row y of area at to + perLine * y.
    void ToScreen(const QRect& area, uchar* to, qsizetype perLine) const;

private:
    const uint8_t* row(int y) const;

    uint8_t* block_ = nullptr;  // the file's rows, in the file's order
    size_t size_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    size_t stride_ = 0;
    bool topDown_ = false;
    uint32_t colours_[256] = {};  // screen pixels of the indices; black past the file's colours
    uint64_t pairs_[256] = {};    // 4-bit: screen pixels of both pixels of each byte
};

#endif
