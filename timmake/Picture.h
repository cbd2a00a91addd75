#ifndef KUVRO_TIMMAKE_PICTURE_H
#define KUVRO_TIMMAKE_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The truecolour rows of a picture left in its file, decoded only when
// they are wanted, so that each can go straight where it is used instead
// of into a buffer of the whole picture first. Every read starts again at
// the first row.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    // Decodes the rows top-down, each (4 bytes a pixel) into the bytes
    // that rowAt(y) gives, and calls done(y) once row y is there. false
    // with a reason for the user when the pixels cannot be read; rows
    // before the fault may have been handed over.
    virtual bool read(const std::function<uint8_t*(int32_t y)>& rowAt, const std::function<void(int32_t y)>& done,
                      std::string& reason) const = 0;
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
    std::shared_ptr<const PictureRows> rows; // truecolour left in the file: rgba is empty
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

// As ReadPicture, but a truecolour PNG that is not interlaced keeps its
// rows in data (picture.rows), which must outlive the picture. Its
// pixels are not checked yet: a fault in them comes out when they are read.
bool ReadPictureRowsLater(const uint8_t* data, size_t length, Picture& picture, std::string& reason);

// Reads the rows a picture left in its file into rgba (nothing to do for
// any other picture); false with a reason for the user.
bool LoadPictureRows(Picture& picture, std::string& reason);

// Whether the rows a picture left in its file can all be read; false with
// the reason for the user when not.
bool CheckPictureRows(const Picture& picture, std::string& reason);

// The picture without its pixels: its size, palette, chunk and rows left
// in the file.
Picture PictureHead(const Picture& picture);

// The width and height a PNG or BMP file's header gives, without reading
// the picture; false when the header does not give them.
bool PeekPictureSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height);

#endif
