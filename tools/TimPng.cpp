#include "TimPng.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <spng.h>
#include <zlib.h>

#include "PixelConvert.h"

namespace {

// The PNG row filters tried on a sample of the picture.
enum RowFilter { FILTER_NONE, FILTER_UP };

// Makes the PNG rows of one TIM, one at a time, in a buffer of its own
// where the TIM's bytes cannot be used as they are.
class RowMaker {
public:
    RowMaker(const uint8_t* data, const TimLayout& layout, AlphaMode alpha)
        : source_(data + layout.pixelsAt), layout_(layout), alpha_(alpha)
    {
        sourceBytes_ = 2 * static_cast<size_t>(layout.w);
        if (layout.kind == TIM_KIND_16BIT)
            rowBytes_ = static_cast<size_t>(layout.w) * (alpha == AlphaMode::NONE ? 3 : 4);
        else
            rowBytes_ = sourceBytes_;
    }

    size_t rowBytes() const { return rowBytes_; }

    // Row y, valid until the next call with the same buffer.
    const uint8_t* row(int32_t y, std::vector<uint8_t>& buffer) const
    {
        const uint8_t* from = source_ + static_cast<size_t>(y) * sourceBytes_;
        switch (layout_.kind) {
        case TIM_KIND_8BIT:
            return from; // one index per byte, leftmost first: PNG's own order
        case TIM_KIND_4BIT:
            // The TIM keeps the left pixel in the low nibble, PNG in the high.
            buffer.assign(from, from + sourceBytes_);
            SwapNibbles(buffer.data(), static_cast<int32_t>(sourceBytes_));
            return buffer.data();
        default:
            buffer.resize(rowBytes_);
            if (alpha_ == AlphaMode::NONE)
                Convert15ToRgb(from, buffer.data(), layout_.w);
            else
                Convert15ToRgba(from, buffer.data(), layout_.w, alpha_);
            return buffer.data();
        }
    }

private:
    const uint8_t* source_;
    const TimLayout& layout_;
    AlphaMode alpha_;
    size_t sourceBytes_;
    size_t rowBytes_;
};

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

// Picks the row filter for the whole picture: each candidate filters bands
// of rows spread over the picture, which are deflated at the fastest level,
// and the one that makes fewer bytes wins. Smooth pictures compress best
// with the Up filter, busy ones with none; trying a few percent of the rows
// tells them apart at a fraction of the cost of choosing row by row. The
// fastest level also stands for the time the full deflate will take: where
// Up wins only at higher levels, its long repeated matches make zlib's
// search slow, several times the time of the same picture unfiltered.
RowFilter chooseFilter(const RowMaker& rows, int32_t height)
{
    constexpr int32_t kBands = 8;
    constexpr int32_t kBandRows = 16;
    if (height < 2)
        return FILTER_NONE;
    TrialCompressor none;
    TrialCompressor up;
    // Rows y - 1 and y are made in different buffers.
    std::vector<uint8_t> buffers[2];
    std::vector<uint8_t> difference(rows.rowBytes());
    for (int32_t band = 0; band < kBands; ++band) {
        const int32_t first = 1 + static_cast<int32_t>(int64_t{height - 1} * band / kBands);
        const int32_t last = std::min(height, first + kBandRows);
        const uint8_t* previous = rows.row(first - 1, buffers[(first - 1) & 1]);
        for (int32_t y = first; y < last; ++y) {
            const uint8_t* current = rows.row(y, buffers[y & 1]);
            for (size_t i = 0; i < rows.rowBytes(); ++i)
                difference[i] = static_cast<uint8_t>(current[i] - previous[i]);
            none.add(current, rows.rowBytes());
            up.add(difference.data(), rows.rowBytes());
            previous = current;
        }
    }
    return up.total() < none.total() ? FILTER_UP : FILTER_NONE;
}

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

} // namespace

TimPng::~TimPng()
{
    release();
}

void TimPng::release()
{
    std::free(png_);
    png_ = nullptr;
    size_ = 0;
}

int32_t TimPng::refuse(std::string reason)
{
    release();
    reason_ = std::move(reason);
    return 1;
}

int32_t TimPng::Make(const uint8_t* data, const TimLayout& layout, int32_t palette, AlphaMode alpha)
{
    release();
    reason_.clear();
    if (layout.h == 0)
        return refuse("a PNG cannot hold a picture of height 0");
    const bool indexed = layout.kind != TIM_KIND_16BIT;
    if (indexed && (palette < 0 || palette >= layout.palettes))
        return refuse("no palette " + std::to_string(palette));

    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return refuse("out of memory");
    spng_ctx* ctx = context.get();
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(layout.width);
    ihdr.height = static_cast<uint32_t>(layout.h);
    ihdr.bit_depth = static_cast<uint8_t>(indexed ? layout.bitCount : 8);
    ihdr.color_type = indexed ? SPNG_COLOR_TYPE_INDEXED
        : alpha == AlphaMode::NONE ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int error = spng_set_ihdr(ctx, &ihdr);

    if (error == 0 && indexed) {
        spng_plte plte{};
        spng_trns trns{};
        uint8_t rgb[3 * 256];
        uint8_t alphas[256];
        ExpandPalette(data + PaletteWordsAt(layout, palette), layout.paletteEntries, alpha, rgb, alphas);
        plte.n_entries = static_cast<uint32_t>(layout.paletteEntries);
        for (int32_t i = 0; i < layout.paletteEntries; ++i) {
            plte.entries[i].red = rgb[3 * i];
            plte.entries[i].green = rgb[3 * i + 1];
            plte.entries[i].blue = rgb[3 * i + 2];
            trns.type3_alpha[i] = alphas[i];
        }
        trns.n_type3_entries = plte.n_entries;
        error = spng_set_plte(ctx, &plte);
        if (error == 0 && alpha != AlphaMode::NONE)
            error = spng_set_trns(ctx, &trns);
    }

    const RowMaker rows(data, layout, alpha);
    if (error == 0) {
        const RowFilter filter = chooseFilter(rows, layout.h);
        spng_set_option(ctx, SPNG_FILTER_CHOICE, filter == FILTER_UP ? SPNG_FILTER_CHOICE_UP : SPNG_FILTER_CHOICE_NONE);
        error = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    }
    std::vector<uint8_t> buffer;
    for (int32_t y = 0; error == 0 && y < layout.h; ++y)
        error = spng_encode_row(ctx, rows.row(y, buffer), rows.rowBytes());
    if (error != SPNG_EOI)
        return refuse(error == SPNG_EMEM ? "out of memory" : std::string("PNG encoder: ") + spng_strerror(error));

    size_t size = 0;
    void* png = spng_get_png_buffer(ctx, &size, &error);
    if (png == nullptr)
        return refuse(std::string("PNG encoder: ") + spng_strerror(error));
    png_ = static_cast<uint8_t*>(png);
    size_ = size;
    return 0;
}
