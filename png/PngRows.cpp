#include "PngRows.h"

#include <algorithm>

#include "PixelConvert.h"

PngRows::PngRows(const uint8_t* data, const TimLayout& layout, AlphaMode alpha)
    : source_(data + layout.pixelsAt), kind_(layout.kind), width_(layout.w), height_(layout.h), alpha_(alpha)
{
    sourceBytes_ = 2 * static_cast<size_t>(layout.w);
    pixelBytes_ = layout.kind != TIM_KIND_16BIT ? 1 : alpha == AlphaMode::NONE ? 3 : 4;
    rowBytes_ = layout.kind == TIM_KIND_16BIT ? static_cast<size_t>(layout.w) * pixelBytes_ : sourceBytes_;
}

const uint8_t* PngRows::row(int32_t y, std::vector<uint8_t>& buffer) const
{
    const uint8_t* from = source_ + static_cast<size_t>(y) * sourceBytes_;
    switch (kind_) {
    case TIM_KIND_8BIT:
        return from; // one index per byte, leftmost first: PNG's own order
    case TIM_KIND_4BIT:
        // The TIM keeps the left pixel in the low nibble, PNG in the high.
        buffer.resize(sourceBytes_);
        CopySwappedNibbles(from, buffer.data(), static_cast<int32_t>(sourceBytes_));
        return buffer.data();
    default:
        buffer.resize(rowBytes_);
        if (alpha_ == AlphaMode::NONE)
            Convert15ToRgb(from, buffer.data(), width_);
        else
            Convert15ToRgba(from, buffer.data(), width_, alpha_);
        return buffer.data();
    }
}

void FilterRow(RowFilter filter, const PngRows& rows, const uint8_t* row, const uint8_t* previous, uint8_t* out)
{
    const size_t rowBytes = rows.rowBytes();
    out[0] = static_cast<uint8_t>(filter);
    if (filter == RowFilter::SUB) {
        // The bytes of the first pixel have zeros to their left.
        const size_t step = std::min(rows.pixelBytes(), rowBytes);
        std::copy(row, row + step, out + 1);
        for (size_t i = step; i < rowBytes; ++i)
            out[1 + i] = static_cast<uint8_t>(row[i] - row[i - step]);
        return;
    }
    if (filter == RowFilter::NONE || previous == nullptr) {
        // Up over the first row takes zeros from above: the row as it is.
        std::copy(row, row + rowBytes, out + 1);
        return;
    }
    for (size_t i = 0; i < rowBytes; ++i)
        out[1 + i] = static_cast<uint8_t>(row[i] - previous[i]);
}
