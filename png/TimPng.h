#ifndef KUVRO_PNG_TIMPNG_H
#define KUVRO_PNG_TIMPNG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PixelExpand.h"
#include "PngCoding.h"
#include "PngRows.h"
#include "TimCheck.h"

struct spng_ctx;

// Encodes checked TIM files as PNG file images (libspng). 4-bit and 8-bit
// kinds become indexed PNGs of bit depth 4 and 8 with a PLTE of 16 or 256
// entries, and a tRNS when the alpha mode is not NONE; the 16-bit kind
// becomes 8-bit RGB, or RGBA when the alpha mode is not NONE. Rows run top
// down as in the TIM. One object serves one file after another.
class TimPng {
public:
    TimPng() = default;
    ~TimPng();
    TimPng(const TimPng&) = delete;
    TimPng& operator=(const TimPng&) = delete;

    // data holds a TIM that CheckTim accepted with layout. palette is the
    // one to use (0 to layout.palettes - 1; not looked at for the 16-bit
    // kind). 0: bytes() and size() hold the PNG file; 1: they hold nothing
    // and reason() tells why. A large filtered picture's image data is
    // deflated on up to threads threads; the bytes are the same for any
    // number.
    int32_t Make(const uint8_t* data, const TimLayout& layout, int32_t palette, AlphaMode alpha,
                 unsigned threads = 1);
    // The same for the TIM data[0, length), whose bytes after the pixel
    // rows go into the PNG's TIM chunk too. (The call above takes the TIM
    // to end with its pixel rows.) Every PNG made carries the chunk
    // (TimChunk.h) just before IEND.
    int32_t Make(const uint8_t* data, size_t length, const TimLayout& layout, int32_t palette, AlphaMode alpha,
                 unsigned threads = 1);

    const uint8_t* bytes() const { return png_.empty() ? nullptr : png_.data(); }
    size_t size() const { return png_.size(); }
    const std::string& reason() const { return reason_; }

private:
    void release();
    int32_t refuse(std::string reason);
    void insertTimChunk(const std::vector<uint8_t>& data);
    // The file after the chunks are set in ctx, in the way that suits
    // rows; a libspng error code.
    int encode(spng_ctx* ctx, const PngRows& rows, unsigned threads);
    // The file after the chunks are set in ctx; a libspng error code.
    int encodeWhole(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding);
    int encodeInOnePiece(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding);
    int encodeInBands(spng_ctx* ctx, const PngRows& rows, const RowCoding& coding, unsigned threads);
    // Writes the chunks set in ctx, then the image data in IDAT chunks of
    // pieces (a zlib stream, cut anywhere), then IEND.
    int encodeAround(spng_ctx* ctx, const std::vector<std::vector<uint8_t>>& pieces);

    std::vector<uint8_t> png_;
    std::string reason_;
};

#endif
