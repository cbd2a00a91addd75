#include "PngRows.h"

#include <algorithm>

#include <zlib.h>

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

namespace {

// Deflates rows at the fastest level only to count the bytes they make.
class TrialCompressor {
public:
    TrialCompressor() { ok_ = deflateInit(&stream_, 1) == Z_OK; }
    ~TrialCompressor() { deflateEnd(&stream_); }
    TrialCompressor(const TrialCompressor&) = delete;
    TrialCompressor& operator=(const TrialCompressor&) = delete;

    void add(const uint8_t* bytes, size_t count)
    {
        if (!ok_)
            return;
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(count);
        while (stream_.avail_in != 0) {
            stream_.next_out = scratch_;
            stream_.avail_out = sizeof scratch_;
            if (deflate(&stream_, Z_NO_FLUSH) != Z_OK) {
                ok_ = false;
                return;
            }
        }
    }

    // Bytes made so far, the buffered ones included.
    uLong total()
    {
        if (ok_) {
            stream_.avail_in = 0;
            do {
                stream_.next_out = scratch_;
                stream_.avail_out = sizeof scratch_;
            } while (deflate(&stream_, Z_FINISH) == Z_OK);
        }
        return stream_.total_out;
    }

private:
    z_stream stream_{};
    Bytef scratch_[16384];
    bool ok_ = false;
};

} // namespace

// Each candidate filters bands of rows spread over the picture, which are
// deflated at the fastest level, and the one that makes the fewest bytes
// wins: pictures of few colours and patterns compress best unfiltered,
// smooth ones with Up, grainy ones (dithered gradients) with Sub. Trying a
// few percent of the rows tells them apart at a fraction of the cost of
// choosing row by row, and the fastest level also stands for the time the
// full deflate will take: where a filter wins only at higher levels, its
// long repeated matches make zlib's search slow, several times the time of
// the same picture with the filter the fastest level prefers.
RowFilter ChooseRowFilter(const PngRows& rows)
{
    constexpr int32_t kBands = 8;
    constexpr int32_t kBandRows = 16;
    constexpr RowFilter kCandidates[] = {RowFilter::NONE, RowFilter::SUB, RowFilter::UP};
    const int32_t height = rows.height();
    if (height < 2)
        return RowFilter::NONE;
    TrialCompressor trials[3];
    // Rows y - 1 and y are made in different buffers.
    std::vector<uint8_t> buffers[2];
    std::vector<uint8_t> filtered(rows.rowBytes() + 1);
    for (int32_t band = 0; band < kBands; ++band) {
        const int32_t first = 1 + static_cast<int32_t>(int64_t{height - 1} * band / kBands);
        const int32_t last = std::min(height, first + kBandRows);
        const uint8_t* previous = rows.row(first - 1, buffers[(first - 1) & 1]);
        for (int32_t y = first; y < last; ++y) {
            const uint8_t* current = rows.row(y, buffers[y & 1]);
            for (size_t i = 0; i < 3; ++i) {
                FilterRow(kCandidates[i], rows, current, previous, filtered.data());
                trials[i].add(filtered.data() + 1, rows.rowBytes());
            }
            previous = current;
        }
    }
    // Ties go to the earlier candidate: no filter, then Sub, the cheaper ones.
    size_t best = 0;
    uLong fewest = trials[0].total();
    for (size_t i = 1; i < 3; ++i) {
        const uLong bytes = trials[i].total();
        if (bytes < fewest) {
            fewest = bytes;
            best = i;
        }
    }
    return kCandidates[best];
}
