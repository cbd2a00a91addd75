// kuvro_decode: a TIM's bytes made into what the page shows and saves,
// with the converter's own code: the decoder's LoadBytes and CheckTim,
// TimPng for PNG and BmpBytes for BMP, and its words for a refusal.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BmpImage.h"
#include "ByteBuffer.h"
#include "CoreRgba.h"
#include "FileHelpers.h"
#include "Kuvro.h"
#include "OpenFailure.h"
#include "TimCheck.h"
#include "TimPng.h"

namespace {

// What kuvro_decode asks for.
enum Want { WANT_INFO = 0, WANT_RGBA = 1, WANT_PNG = 2, WANT_BMP = 3 };

// The last answer, kept until the next call.
struct Answer {
    std::vector<uint8_t> bytes;
    std::unique_ptr<TimPng> png;
    std::string reason;
    int32_t info[8] = {};
};

Answer answer;

int refuse(std::string reason)
{
    answer.reason = std::move(reason);
    return 1;
}

// The decoder keeps a few released large blocks for the next picture of
// the same size; in one fixed heap the next request is better served by
// that memory. Asking for more than there is lets them all go.
void dropKeptBlocks()
{
    constexpr size_t kMoreThanTheHeap = size_t{1} << 31;
    ReleaseBytes(AllocateBytes(kMoreThanTheHeap), kMoreThanTheHeap);
}

// kind, width, height, palettes, the pixel block's and the CLUT block's
// VRAM coordinates (the CLUT's 0 for the 16-bit kind).
void describe(const uint8_t* file, const TimLayout& layout)
{
    int32_t* info = answer.info;
    info[0] = static_cast<int32_t>(layout.kind);
    info[1] = layout.width;
    info[2] = layout.h;
    info[3] = layout.palettes;
    info[4] = ReadU16(file + layout.pixelsAt - 8);
    info[5] = ReadU16(file + layout.pixelsAt - 6);
    const bool indexed = layout.paletteEntries != 0;
    info[6] = indexed ? ReadU16(file + 12) : 0;
    info[7] = indexed ? ReadU16(file + 14) : 0;
}

int makeBmp(const uint8_t* file, const TimLayout& layout, int32_t palette)
{
    TimRowsInMemory rows(file, layout);
    BmpBytes bmp(file, layout, palette, rows);
    answer.bytes.resize(bmp.size());
    for (size_t at = 0; at < bmp.size();) {
        size_t count = 0;
        const uint8_t* piece = bmp.piece(at, count);
        if (piece == nullptr)
            return refuse("cannot be read");
        std::memcpy(answer.bytes.data() + at, piece, count);
        at += count;
    }
    return 0;
}

int decode(uint8_t*& bytes, size_t length, int want, int32_t palette, AlphaMode alpha)
{
    CKuvro decoder;
    if (length >= static_cast<size_t>(kFileLengthTooLarge))
        return refuse("cannot be read (2 GiB or larger)");
    if (decoder.LoadBytes(bytes, length) != 0)
        return refuse("out of memory");
    // The decoder holds its own copy.
    std::free(bytes);
    bytes = nullptr;
    TimLayout layout;
    const uint8_t* file = decoder.FileData;
    if (CheckTim(file, static_cast<size_t>(decoder.FileLength), &layout) != TIM_OK)
        return refuse(DescribeOpenFailure(decoder, ""));
    describe(file, layout);
    if (want == WANT_INFO)
        return 0;
    const bool indexed = layout.paletteEntries != 0;
    if (!indexed) {
        palette = 0;
    } else if (palette < 0 || palette >= layout.palettes) {
        return refuse("no palette " + std::to_string(palette) + ": has " + std::to_string(layout.palettes)
                      + (layout.palettes == 1 ? " palette" : " palettes"));
    }
    switch (want) {
    case WANT_RGBA:
        answer.bytes.resize(4 * static_cast<size_t>(layout.width) * static_cast<size_t>(layout.h));
        MakeRgba(file, layout, palette, alpha, answer.bytes.data());
        return 0;
    case WANT_PNG:
        answer.png = std::make_unique<TimPng>();
        if (answer.png->Make(file, static_cast<size_t>(decoder.FileLength), layout, palette, alpha, 1) != 0)
            return refuse(answer.png->reason());
        return 0;
    case WANT_BMP:
        return makeBmp(file, layout, palette);
    default:
        return refuse("unknown request");
    }
}

} // namespace

extern "C" {

// size bytes from the heap for the page to fill, or 0 when there is no
// room. The last answer goes first: the next request needs the memory.
EMSCRIPTEN_KEEPALIVE uint8_t* kuvro_alloc(size_t size)
{
    answer = Answer{};
    dropKeptBlocks();
    return static_cast<uint8_t*>(std::malloc(size != 0 ? size : 1));
}

EMSCRIPTEN_KEEPALIVE void kuvro_free(uint8_t* block)
{
    std::free(block);
}

// Decodes the TIM in the length bytes at bytes (from kuvro_alloc; freed
// here) for want (info 0, rgba 1, png 2, bmp 3) with palette and alpha
// (AlphaMode: none 0, black 1, stp 2). 0 with kuvro_info() and, unless
// only the info was wanted, kuvro_result() filled; 1 with kuvro_reason()
// telling why it was refused.
EMSCRIPTEN_KEEPALIVE int kuvro_decode(uint8_t* bytes, size_t length, int want, int palette, int alpha)
{
    answer = Answer{};
    dropKeptBlocks();
    int result = 1;
    try {
        result = decode(bytes, length, want, palette, static_cast<AlphaMode>(alpha));
    } catch (const std::bad_alloc&) {
        answer.bytes = std::vector<uint8_t>();
        answer.png.reset();
        result = refuse("out of memory");
    }
    std::free(bytes);
    dropKeptBlocks();
    return result;
}

EMSCRIPTEN_KEEPALIVE const int32_t* kuvro_info()
{
    return answer.info;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* kuvro_result()
{
    return answer.png ? answer.png->bytes() : answer.bytes.data();
}

EMSCRIPTEN_KEEPALIVE size_t kuvro_result_size()
{
    return answer.png ? answer.png->size() : answer.bytes.size();
}

EMSCRIPTEN_KEEPALIVE const char* kuvro_reason()
{
    return answer.reason.c_str();
}
}
