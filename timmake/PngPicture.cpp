/*
 * Decodes a PNG held in memory with libspng into a Picture, and keeps a TIM chunk found by walking
 * the file's chunks directly. ReadPngPicture reads the header and checks the size against the TIM
 * limits and maxPixels. It then reads an indexed file as a palette plus one index byte per pixel,
 * and any other file as RGBA bytes. With rowsLater, a truecolour file that is not interlaced is
 * not decoded yet. A PngRows keeps only the data pointer and builds a fresh decoder for each read,
 * so the data must outlive it.
 */
#include "PngPicture.h"

#include <cstring>
#include <memory>
#include <new>

#include <spng.h>
#include <zlib.h>

#include "TimChunk.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// No chunk of a picture worth making a TIM of comes near this.
constexpr size_t kChunkLimit = size_t{64} << 20;

// Lets unique_ptr free the decoder context on every return path.
struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

uint32_t readBigU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16
        | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Kuvro's TIM chunk, when the file has one with a right CRC: the chunks
// are walked by their lengths, never past the end of the data.
void findTimChunk(const uint8_t* data, size_t length, Picture& picture)
{
    size_t at = sizeof kSignature;
    // Each chunk takes 12 bytes beyond its data (length, type, CRC); the walk starts after the
    // 8-byte signature and stops once too few bytes remain for another chunk.
    while (length - at >= 12) {
        const uint32_t size = readBigU32(data + at);
        // Comparing against the bytes left avoids overflow in at + 12 + size, and a length that
        // runs past the end ends the search.
        if (size > length - at - 12)
            return;
        const uint8_t* type = data + at + 4;
        if (std::memcmp(type, kTimChunkType, 4) == 0) {
            // The CRC covers the type and the data; a TIM chunk with a wrong CRC still ends the
            // search, so only the first one counts.
            const uLong crc = crc32(0, type, static_cast<uInt>(4 + size));
            if (crc == readBigU32(type + 4 + size)) {
                picture.hasChunk = true;
                picture.chunk.assign(type + 4, type + 4 + size);
            }
            return;
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            return;
        at += 12 + static_cast<size_t>(size);
    }
}

std::string decoderError(int error)
{
    // A memory failure gives the same reason as the bad_alloc paths.
    if (error == SPNG_EMEM)
        return "out of memory";
    return std::string("cannot be read as PNG: ") + spng_strerror(error);
}

// Spreads rows of packed indices (depth 1, 2 or 4, leftmost pixel in the
// high bits; or 8) into one byte per pixel.
void unpackIndices(const uint8_t* packed, int32_t depth, Picture& picture)
{
    const size_t width = static_cast<size_t>(picture.width);
    // Rows lie rowBytes apart, each rounded up to whole bytes: depth 2 at width 5 takes 10 bits,
    // so 2 bytes.
    const size_t rowBytes = (width * static_cast<size_t>(depth) + 7) / 8;
    const uint32_t mask = (1u << depth) - 1;
    uint8_t* out = picture.indices.data();
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* row = packed + rowBytes * static_cast<size_t>(y);
        if (depth == 8) {
            std::memcpy(out, row, width);
            out += width;
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            // The leftmost pixel is in the high bits: at depth 2, x = 1 is bit 2 of byte 0,
            // shifted right by 8 - 2 - 2 = 4.
            const size_t bit = x * static_cast<size_t>(depth);
            *out++ = static_cast<uint8_t>((row[bit / 8] >> (8 - depth - bit % 8)) & mask);
        }
    }
}

bool readIndexed(spng_ctx* ctx, int32_t depth, Picture& picture, std::string& reason)
{
    spng_plte plte{};
    int error = spng_get_plte(ctx, &plte);
    if (error != 0) {
        reason = decoderError(error);
        return false;
    }
    spng_trns trns{};
    const bool hasTrns = spng_get_trns(ctx, &trns) == 0;
    picture.palette.resize(plte.n_entries);
    for (uint32_t i = 0; i < plte.n_entries; ++i) {
        // Palette entries past the end of the tRNS alpha list stay opaque.
        const uint8_t alpha = hasTrns && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
        picture.palette[i] = Rgba{plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue, alpha};
    }
    size_t size = 0;
    // SPNG_FMT_PNG keeps the indices packed as stored, so they are not expanded through the
    // palette.
    error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size);
    std::vector<uint8_t> packed;
    if (error == 0) {
        packed.resize(size);
        error = spng_decode_image(ctx, packed.data(), size, SPNG_FMT_PNG, 0);
    }
    if (error != 0) {
        reason = decoderError(error);
        return false;
    }
    picture.indexed = true;
    picture.indices.resize(picture.pixels());
    unpackIndices(packed.data(), depth, picture);
    // A PLTE shorter than the depth allows leaves indices that point past it, so every pixel is
    // checked.
    for (size_t i = 0; i < picture.indices.size(); ++i) {
        if (picture.indices[i] >= picture.palette.size()) {
            reason = "has a pixel whose index lies beyond its palette";
            return false;
        }
    }
    return true;
}

bool readTruecolour(spng_ctx* ctx, Picture& picture, std::string& reason)
{
    size_t size = 0;
    // Gives 4 bytes per pixel, with tRNS turned into alpha by SPNG_DECODE_TRNS; the PixelBytes are
    // not cleared because the decode fills them all.
    int error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    if (error == 0) {
        picture.rgba.resize(size);
        error = spng_decode_image(ctx, picture.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (error != 0) {
        reason = decoderError(error);
        return false;
    }
    return true;
}

// The rows of a truecolour PNG that is not interlaced, decoded one at a
// time into where they go, as spng_decode_image decodes them into one
// buffer: the same checks, the same faults.
class PngRows final : public PictureRows {
public:
    PngRows(const uint8_t* data, size_t length, int32_t height) : data_(data), length_(length), height_(height) {}

    bool read(const std::function<uint8_t*(int32_t y)>& rowAt, const std::function<void(int32_t y)>& done,
              std::string& reason) const override
    {
        // Each read builds its own decoder from data_, which is how every read starts again at the
        // first row.
        std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
        if (!context) {
            reason = "out of memory";
            return false;
        }
        spng_ctx* ctx = context.get();
        spng_set_chunk_limits(ctx, kChunkLimit, kChunkLimit);
        int error = spng_set_png_buffer(ctx, data_, length_);
        size_t size = 0;
        if (error == 0)
            error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
        // A null buffer with SPNG_DECODE_PROGRESSIVE only prepares the decoding; the rows then
        // come one at a time from spng_decode_row.
        if (error == 0)
            error = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
        // size is 4 * width * height here, so rowBytes is one RGBA row.
        const size_t rowBytes = size / static_cast<size_t>(height_);
        // The last row comes with SPNG_EOI.
        for (int32_t y = 0; error == 0 && y < height_; ++y) {
            uint8_t* row = rowAt(y);
            error = spng_decode_row(ctx, row, rowBytes);
            // done(y) follows only a row that was decoded, whether or not it was the last.
            if (error == 0 || error == SPNG_EOI)
                done(y);
        }
        // Only ending on SPNG_EOI counts as success: running out of rows without it is reported as
        // an internal error, and an earlier error keeps its own code.
        if (error != SPNG_EOI) {
            reason = decoderError(error == 0 ? SPNG_EINTERNAL : error);
            return false;
        }
        return true;
    }

private:
    const uint8_t* data_;
    size_t length_;
    int32_t height_;
};

} // namespace

bool IsPngFile(const uint8_t* data, size_t length)
{
    return data != nullptr && length >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool ReadPngPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason, size_t maxPixels,
                    bool rowsLater)
{
    picture = Picture();
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context) {
        reason = "out of memory";
        return false;
    }
    spng_ctx* ctx = context.get();
    // The limits are set before the buffer, so they apply from the first chunk read.
    spng_set_chunk_limits(ctx, kChunkLimit, kChunkLimit);
    int error = spng_set_png_buffer(ctx, data, length);
    spng_ihdr ihdr{};
    if (error == 0)
        error = spng_get_ihdr(ctx, &ihdr);
    if (error != 0) {
        reason = decoderError(error);
        return false;
    }
    // Checked before the int32_t conversion and before pixels(), so both stay in range.
    if (ihdr.width > static_cast<uint32_t>(kMaxPictureWidth) || ihdr.height > static_cast<uint32_t>(kMaxPictureHeight)) {
        reason = "is " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height)
            + " pixels, larger than a TIM can hold";
        return false;
    }
    picture.width = static_cast<int32_t>(ihdr.width);
    picture.height = static_cast<int32_t>(ihdr.height);
    if (picture.pixels() > maxPixels) {
        reason = "is too large";
        return false;
    }
    // Looked for only after the size checks; the chunk stays in picture even if decoding then
    // fails.
    findTimChunk(data, length, picture);
    try {
        // An indexed file is always decoded at once, since rowsLater covers only truecolour.
        if (ihdr.color_type == SPNG_COLOR_TYPE_INDEXED)
            return readIndexed(ctx, ihdr.bit_depth, picture, reason);
        if (rowsLater && ihdr.interlace_method == SPNG_INTERLACE_NONE) {
            // The context opened here is freed on return; PngRows opens its own when read.
            picture.rows = std::make_shared<PngRows>(data, length, picture.height);
            return true;
        }
        return readTruecolour(ctx, picture, reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return false;
    }
}
