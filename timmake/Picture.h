#ifndef KUVRO_TIMMAKE_PICTURE_H
#define KUVRO_TIMMAKE_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One colour of a picture, 8 bits a channel; alpha 255 is opaque.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// Bytes that a decoder fills whole: unlike a vector's, resize leaves them
// as they are, sparing a pass over a large picture. May throw
// std::bad_alloc.
class PixelBytes {
public:
    void resize(size_t size)
    {
        bytes_.reset(new uint8_t[size]);
        size_ = size;
    }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
};

// A picture read from a PNG or BMP file, rows top-down. An indexed picture
// has a palette and one index per pixel (each below the palette's size);
// a truecolour one has four bytes (red, green, blue, alpha) per pixel.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    bool indexed = false;
    std::vector<Rgba> palette;    // indexed: the file's palette, in its order
    std::vector<uint8_t> indices; // indexed: width * height
    PixelBytes rgba;              // truecolour: 4 * width * height
    bool hasChunk = false;        // a PNG with Kuvro's TIM chunk
    std::vector<uint8_t> chunk;   // that chunk's data

    size_t pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    // The colour of pixel i (row-major), either kind.
    Rgba colourAt(size_t i) const
    {
        if (indexed)
            return palette[indices[i]];
        const uint8_t* p = rgba.data() + 4 * i;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

// The largest picture a TIM holds: 32767 16-bit units (131068 pixels of
// 4 bits) by 32767 rows.
constexpr int32_t kMaxPictureWidth = 4 * 32767;
constexpr int32_t kMaxPictureHeight = 32767;

// Reads a PNG or BMP file's bytes into picture. Reads nothing outside
// data[0, length). maxPixels bounds width * height (the memory taken).
// false with a reason for the user when the file is refused.
bool ReadPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason,
                 size_t maxPixels = SIZE_MAX);

// The width and height a PNG or BMP file's header gives, without reading
// the picture; false when the header does not give them.
bool PeekPictureSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height);

#endif
