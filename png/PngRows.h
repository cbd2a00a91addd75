#ifndef KUVRO_PNG_PNGROWS_H
#define KUVRO_PNG_PNGROWS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PixelExpand.h"
#include "TimCheck.h"

// The PNG rows of one checked TIM, made one at a time: 8-bit indices as
// they are, 4-bit indices with their nibbles swapped, 16-bit words as RGB
// or RGBA.
class PngRows {
public:
    PngRows(const uint8_t* data, const TimLayout& layout, AlphaMode alpha);

    size_t rowBytes() const { return rowBytes_; }
    int32_t height() const { return height_; }
    // Bytes per pixel as PNG's Sub filter counts them: 1 for indices.
    size_t pixelBytes() const { return pixelBytes_; }

    // Row y, valid until the next call with the same buffer.
    const uint8_t* row(int32_t y, std::vector<uint8_t>& buffer) const;

private:
    const uint8_t* source_;
    uint32_t kind_; // a TimKind
    int32_t width_;
    int32_t height_;
    AlphaMode alpha_;
    size_t sourceBytes_;
    size_t rowBytes_;
    size_t pixelBytes_;
};

// The row filters a picture is written with; every row gets the same one.
enum class RowFilter : uint8_t { NONE = 0, SUB = 1, UP = 2 };

// Writes the filter byte and row y filtered into out (1 + rowBytes bytes);
// previous is the row above, nullptr for the first row.
void FilterRow(RowFilter filter, const PngRows& rows, const uint8_t* row, const uint8_t* previous, uint8_t* out);

#endif
