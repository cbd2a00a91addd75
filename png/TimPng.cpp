#include "TimPng.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <spng.h>
#include <zlib.h>

#include "PngBands.h"
#include "PngCoding.h"
#include "PngOnePiece.h"
#include "PngRows.h"
#include "TimChunk.h"

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// libspng's output stream: appends to the vector user points to.
int appendBytes(spng_ctx*, void* user, void* bytes, size_t length)
{
    try {
        const uint8_t* from = static_cast<const uint8_t*>(bytes);
        static_cast<std::vector<uint8_t>*>(user)->insert(static_cast<std::vector<uint8_t>*>(user)->end(), from,
                                                         from + length);
        return 0;
    } catch (const std::bad_alloc&) {
        return SPNG_IO_ERROR;
    }
}

void appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    appendU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    appendU32(out, static_cast<uint32_t>(crc));
}

// The IHDR of the picture; a libspng error code.
int setHeader(spng_ctx* ctx, const TimLayout& layout, AlphaMode alpha)
{
    const bool indexed = layout.kind != TIM_KIND_16BIT;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(layout.width);
    ihdr.height = static_cast<uint32_t>(layout.h);
    ihdr.bit_depth = static_cast<uint8_t>(indexed ? layout.bitCount : 8);
    ihdr.color_type = indexed ? SPNG_COLOR_TYPE_INDEXED
        : alpha == AlphaMode::NONE ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    return spng_set_ihdr(ctx, &ihdr);
}

// The PLTE of an indexed picture from the entries colour words at words,
// and its tRNS unless the alpha mode is NONE; a libspng error code.
int setPalette(spng_ctx* ctx, const uint8_t* words, int32_t entries, AlphaMode alpha)
{
    spng_plte plte{};
    spng_trns trns{};
    uint8_t rgb[3 * 256];
    uint8_t alphas[256];
    ExpandPalette(words, entries, alpha, rgb, alphas);
    plte.n_entries = static_cast<uint32_t>(entries);
    for (size_t i = 0; i < static_cast<size_t>(entries); ++i) {
        plte.entries[i].red = rgb[3 * i];
        plte.entries[i].green = rgb[3 * i + 1];
        plte.entries[i].blue = rgb[3 * i + 2];
        trns.type3_alpha[i] = alphas[i];
    }
    trns.n_type3_entries = plte.n_entries;
    int error = spng_set_plte(ctx, &plte);
    if (error == 0 && alpha != AlphaMode::NONE)
        error = spng_set_trns(ctx, &trns);
    return error;
}

} // namespace

TimPng::~TimPng()
{
    release();
}

void TimPng::release()
{
    png_.clear();
}

int32_t TimPng::refuse(std::string reason)
{
    release();
    reason_ = std::move(reason);
    return 1;
}

int32_t TimPng::Make(const uint8_t* data, const TimLayout& layout, int32_t palette, AlphaMode alpha, unsigned threads)
{
    const size_t end = layout.pixelsAt + 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
    return Make(data, end, layout, palette, alpha, threads);
}

int32_t TimPng::Make(const uint8_t* data, size_t length, const TimLayout& layout, int32_t palette, AlphaMode alpha,
                     unsigned threads)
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
    int error = setHeader(ctx, layout, alpha);
    if (error == 0 && indexed)
        error = setPalette(ctx, data + PaletteWordsAt(layout, palette), layout.paletteEntries, alpha);
    if (error != 0)
        return refuse(std::string("PNG encoder: ") + spng_strerror(error));
    const PngRows rows(data, layout, alpha);
    try {
        error = encode(ctx, rows, threads);
    } catch (const std::bad_alloc&) {
        error = SPNG_EMEM;
    }
    if (error != 0)
        return refuse(error == SPNG_EMEM ? "out of memory" : std::string("PNG encoder: ") + spng_strerror(error));
    try {
        insertTimChunk(MakeTimChunk(data, length, layout, palette, alpha));
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    }
    return 0;
}

void TimPng::insertTimChunk(const std::vector<uint8_t>& data)
{
    // The file ends with IEND's 12 bytes; the chunk goes before them.
    std::vector<uint8_t> chunk;
    appendChunk(chunk, kTimChunkType, data);
    png_.insert(png_.end() - 12, chunk.begin(), chunk.end());
}

int TimPng::encode(spng_ctx* ctx, const PngRows& rows, unsigned threads)
{
    const RowCoding coding = ChooseRowCoding(rows, threads);
    // libdeflate's fastest level deflates unfiltered rows three times as
    // fast as zlib for as few bytes, more than bands on two cores gain;
    // filtered rows it deflates only about half again as fast as zlib,
    // so where there are enough of them to share out, zlib's bands on
    // every core are as quick or quicker.
    const bool onePiece = !coding.runsOnly && FitsInOnePiece(rows)
        && (coding.filter == RowFilter::NONE || !WantsBands(rows));
    if (onePiece)
        return encodeInOnePiece(ctx, rows, coding);
    if (WantsBands(rows))
        return encodeInBands(ctx, rows, coding, threads);
    return encodeWhole(ctx, rows, coding);
}

int TimPng::encodeWhole(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding)
{
    const RowFilter filter = coding.filter;
    int error = spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    if (error == 0)
        error = spng_set_option(ctx, SPNG_FILTER_CHOICE,
                                filter == RowFilter::UP    ? SPNG_FILTER_CHOICE_UP
                                    : filter == RowFilter::SUB ? SPNG_FILTER_CHOICE_SUB
                                                               : SPNG_FILTER_CHOICE_NONE);
    if (error == 0 && coding.runsOnly)
        error = spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, DeflateStrategy(coding));
    if (error == 0)
        error = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    std::vector<uint8_t> buffer;
    for (int32_t y = 0; error == 0 && y < rows.height(); ++y)
        error = spng_encode_row(ctx, rows.row(y, buffer), rows.rowBytes());
    if (error != SPNG_EOI)
        return error;

    size_t size = 0;
    void* png = spng_get_png_buffer(ctx, &size, &error);
    if (png == nullptr)
        return error;
    const std::unique_ptr<void, decltype(&std::free)> owned(png, &std::free);
    const uint8_t* bytes = static_cast<const uint8_t*>(png);
    png_.assign(bytes, bytes + size);
    return 0;
}

// libspng writes the signature and the chunks before the image data; the
// image data is deflated here in one piece by libdeflate, which is faster
// than libspng's zlib for as few bytes.
int TimPng::encodeInOnePiece(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding)
{
    std::vector<std::vector<uint8_t>> pieces(1);
    if (!DeflateInOnePiece(rows, coding, pieces.front()))
        return SPNG_EMEM;
    return encodeAround(ctx, pieces);
}

// As encodeInOnePiece, the image data deflated in bands on several threads,
// which libspng's single deflate stream cannot do.
int TimPng::encodeInBands(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding, unsigned threads)
{
    std::vector<std::vector<uint8_t>> pieces;
    if (!DeflateInBands(rows, coding, threads, pieces))
        return SPNG_EMEM;
    return encodeAround(ctx, pieces);
}

int TimPng::encodeAround(spng_ctx* ctx, const std::vector<std::vector<uint8_t>>& pieces)
{
    size_t size = 12;
    for (const std::vector<uint8_t>& piece : pieces)
        size += piece.size() + 12;
    int error = spng_set_png_stream(ctx, appendBytes, &png_);
    if (error == 0)
        error = spng_encode_chunks(ctx);
    if (error != 0)
        return error;
    png_.reserve(png_.size() + size);
    for (const std::vector<uint8_t>& piece : pieces)
        appendChunk(png_, "IDAT", piece);
    appendChunk(png_, "IEND", {});
    return 0;
}
