/*
 * Builds TIM bytes from a decoded picture, either by rebuilding the TIM its chunk describes or by
 * making a new one. MakeTim decides first whether rows still in the file must be loaded before the
 * TIM is made. makeTim then tries makeFromChunk; a chunk that cannot be used falls back to
 * makeNewTim, sometimes handing over its VRAM places and alpha mode through a copied
 * TimMakeOptions. makeNewTim picks the depth, checks the VRAM places, indexes or quantizes the
 * colours and writes the headers. The pixels are filled in afterwards from the layout that
 * CheckTim reads back.
 */
#include "TimBuild.h"

#include <algorithm>

#include "ByteOrder.h"
#include "ColourCut.h"
#include "Quantize.h"
#include "TimCheck.h"
#include "TimChunk.h"
#include "TimFit.h"

namespace {

// VRAM size in 16-bit units, the bounds CheckVramPlace tests every place against.
constexpr int32_t kVramWidth = 1024;
constexpr int32_t kVramHeight = 512;
// A palette's X must be a multiple of this, enforced both for new TIMs and for places given over a
// chunk.
constexpr int32_t kClutXStep = 16;

// Appends little-endian, low byte first; put32 is two put16 calls, low half first.
void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

// Overwrites two bytes in place, little-endian, for patching a header that is already built.
void write16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// An indexed picture of at most 16 entries gives 4 bits, of at most 256 gives 8; truecolour or a
// larger palette gives 16.
int32_t defaultDepth(const Picture& picture)
{
    if (picture.indexed && picture.palette.size() <= 16)
        return 4;
    if (picture.indexed && picture.palette.size() <= 256)
        return 8;
    return 16;
}

// A new picture's palette and indices for 4 or 8 bits.
struct Indexed {
    std::vector<uint16_t> palette;
    // Borrows picture.indices when the picture's own palette is kept; otherwise it points into
    // own.
    const uint8_t* indices = nullptr;
    std::vector<uint8_t> own; // the indices when made here
};

// The picture's colour words, one per pixel.
std::vector<uint16_t> wordsOf(const Picture& picture, AlphaMode mode)
{
    std::vector<uint16_t> words(picture.pixels());
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = WordOf(picture.colourAt(i), mode);
    return words;
}

// A palette of the words in order of first appearance; false when there
// are more than entries of them, with their count.
bool paletteOfWords(const std::vector<uint16_t>& words, size_t entries, Indexed& out, size_t& count)
{
    // Covers all 65536 words, with -1 for a word not yet seen. For example words A,B,A,C with
    // entries 2 give indices 0,1,0,2, palette A,B, count 3 and false.
    std::vector<int32_t> entryOf(0x10000, -1);
    out.own.resize(words.size());
    out.palette.clear();
    count = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        int32_t& entry = entryOf[words[i]];
        if (entry < 0) {
            entry = static_cast<int32_t>(count++);
            // count keeps growing past entries so that the refusal can say how many colours there
            // are; only the first entries words go into the palette.
            if (count <= entries)
                out.palette.push_back(words[i]);
        }
        out.own[i] = static_cast<uint8_t>(entry);
    }
    out.indices = out.own.data();
    return count <= entries;
}

bool indexPicture(const Picture& picture, const TimMakeOptions& options, int32_t depth, Indexed& out,
                  std::string& reason)
{
    const size_t entries = depth == 4 ? 16 : 256;
    if (picture.indexed) {
        // An empty index list counts as a largest index of 0.
        const uint8_t most = picture.indices.empty() ? 0
                                                     : *std::max_element(picture.indices.begin(), picture.indices.end());
        // The picture's palette is kept when it fits, or when no index reaches past entries. For
        // example, a 20-entry palette whose indices stop at 12 goes into 4 bits cut to 16 entries.
        if (picture.palette.size() <= entries || most < entries) {
            const size_t kept = std::min(entries, picture.palette.size());
            for (size_t i = 0; i < kept; ++i)
                out.palette.push_back(WordOf(picture.palette[i], options.alpha));
            out.indices = picture.indices.data();
            return true;
        }
    }
    // Otherwise the pixels are turned into colour words with the alpha mode, and those words are
    // tried exactly first.
    const std::vector<uint16_t> words = wordsOf(picture, options.alpha);
    size_t count = 0;
    if (paletteOfWords(words, entries, out, count))
        return true;
    if (!options.quantize) {
        reason = "has " + GroupedNumber(count) + " colours; " + std::to_string(depth) + "-bit holds "
            + std::to_string(entries);
        return false;
    }
    // QuantizeWords overwrites palette and own, so the partial ones left by paletteOfWords do no
    // harm.
    if (!QuantizeWords(words.data(), picture.width, picture.height, static_cast<int32_t>(entries), options.dither,
                       out.palette, out.own, reason))
        return false;
    const bool indicesInside = std::all_of(out.own.begin(), out.own.end(),
                                           [&](uint8_t index) { return index < out.palette.size(); });
    // Its answer must hold at most entries colours, one index per pixel and no index past the
    // palette, since WriteTimIndices relies on all three.
    if (out.palette.size() > entries || out.own.size() != words.size() || !indicesInside) {
        reason = "cannot be quantized: the quantizer gave a wrong answer";
        return false;
    }
    out.indices = out.own.data();
    return true;
}

bool makeNewTim(const Picture& picture, const TimMakeOptions& options, std::vector<uint8_t>& tim,
                std::string& reason)
{
    const int32_t depth = options.depth != 0 ? options.depth : defaultDepth(picture);
    // Pixels per 16-bit VRAM unit. A 4-bit picture 30 pixels wide is refused; one 32 wide is 8
    // units.
    const int32_t perUnit = depth == 4 ? 4 : depth == 8 ? 2 : 1;
    if (picture.width % perUnit != 0) {
        reason = "is " + std::to_string(picture.width) + " pixels wide: " + (depth == 8 ? "an " : "a ")
            + std::to_string(depth) + "-bit TIM needs a multiple of " + std::to_string(perUnit);
        return false;
    }
    const int32_t w = picture.width / perUnit;
    const int32_t h = picture.height;
    const int32_t entries = depth == 4 ? 16 : depth == 8 ? 256 : 0;
    // The picture's place is checked in units, the palette's as entries by one row.
    if (!CheckVramPlace(options.pixelsAt, w, h, "the picture", reason))
        return false;
    if (entries != 0 && !CheckVramPlace(options.clutAt, entries, 1, "the palette", reason))
        return false;
    if (entries != 0 && options.clutAt.x % kClutXStep != 0) {
        reason = "cannot have its palette at X " + std::to_string(options.clutAt.x) + ": a palette's X is a multiple of "
            + std::to_string(kClutXStep);
        return false;
    }
    Indexed indexed;
    if (entries != 0 && !indexPicture(picture, options, depth, indexed, reason))
        return false;

    // For example an 8-bit 64 x 32 picture is 32 units wide and takes 2 x 32 x 32 = 2048 bytes.
    const size_t pixelBytes = 2 * static_cast<size_t>(w) * static_cast<size_t>(h);
    tim.clear();
    // 8 bytes of ID and flags, 12 of CLUT block header, the palette, 12 of pixel block header and
    // the rows.
    tim.reserve(20 + 2 * static_cast<size_t>(entries) + 12 + pixelBytes);
    put32(tim, 0x10);
    put32(tim, depth == 4 ? TIM_KIND_4BIT : depth == 8 ? TIM_KIND_8BIT : TIM_KIND_16BIT);
    if (entries != 0) {
        // Block lengths include their own 12-byte header.
        put32(tim, 12 + 2 * static_cast<uint32_t>(entries));
        put16(tim, static_cast<uint32_t>(options.clutAt.x));
        put16(tim, static_cast<uint32_t>(options.clutAt.y));
        put16(tim, static_cast<uint32_t>(entries));
        put16(tim, 1);
        // Entries past the palette are filled with word 0.
        for (int32_t i = 0; i < entries; ++i)
            put16(tim, static_cast<size_t>(i) < indexed.palette.size() ? indexed.palette[static_cast<size_t>(i)] : 0);
    }
    put32(tim, 12 + static_cast<uint32_t>(pixelBytes));
    put16(tim, static_cast<uint32_t>(options.pixelsAt.x));
    put16(tim, static_cast<uint32_t>(options.pixelsAt.y));
    put16(tim, static_cast<uint32_t>(w));
    put16(tim, static_cast<uint32_t>(h));
    // The rows start as zeros and are filled once the layout is known.
    tim.resize(tim.size() + pixelBytes);
    TimLayout layout;
    // The bytes just written are parsed back so that the writers get the same layout a loaded TIM
    // would give.
    if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK) {
        reason = "cannot be made into a TIM";
        return false;
    }
    if (entries == 0)
        return FitPicture(picture, tim, layout, 0, options.alpha, reason);
    WriteTimIndices(indexed.indices, tim, layout);
    return true;
}

int32_t depthOfKind(uint32_t kind)
{
    return kind == TIM_KIND_4BIT ? 4 : kind == TIM_KIND_8BIT ? 8 : 16;
}

// The TIM a chunk describes, its pixel rows zero; false when it describes
// none.
bool timOfChunk(const TimChunk& chunk, std::vector<uint8_t>& tim, TimLayout& layout)
{
    const std::vector<uint8_t>& head = chunk.head;
    if (head.size() < 20)
        return false;
    // The head ends with the pixel block's width in units and its height, read as signed so that
    // 0x8000 and above give no TIM.
    const int32_t w = static_cast<int16_t>(ReadU16(head.data() + head.size() - 4));
    const int32_t h = static_cast<int16_t>(ReadU16(head.data() + head.size() - 2));
    if (w < 1 || h < 1)
        return false;
    tim.assign(head.begin(), head.end());
    tim.resize(head.size() + 2 * static_cast<size_t>(w) * static_cast<size_t>(h));
    tim.insert(tim.end(), chunk.tail.begin(), chunk.tail.end());
    // The head must end exactly where the pixel rows begin, so that the zeroed rows are the pixel
    // data.
    return CheckTim(tim.data(), tim.size(), &layout) == TIM_OK && layout.pixelsAt == head.size();
}

// Where the chunk's TIM has its blocks, for a new TIM of another depth.
void placesOfChunk(const std::vector<uint8_t>& tim, const TimLayout& layout, TimMakeOptions& options)
{
    // The pixel block header sits 12 bytes before the rows, with X at +4 and Y at +6; the CLUT
    // block's X and Y sit at file offsets 12 and 14.
    const uint8_t* pixelBlock = tim.data() + layout.pixelsAt - 12;
    // Only places not given on the command line are taken from the chunk.
    if (!options.pixelsAtGiven)
        options.pixelsAt = VramPlace{ReadU16(pixelBlock + 4), ReadU16(pixelBlock + 6)};
    if (!options.clutAtGiven && layout.kind != TIM_KIND_16BIT)
        options.clutAt = VramPlace{ReadU16(tim.data() + 12), ReadU16(tim.data() + 14)};
}

// The places given on the command line written over the chunk's.
bool overridePlaces(std::vector<uint8_t>& tim, const TimLayout& layout, const TimMakeOptions& options,
                    std::string& reason)
{
    uint8_t* pixelBlock = tim.data() + layout.pixelsAt - 12;
    if (options.pixelsAtGiven) {
        if (!CheckVramPlace(options.pixelsAt, layout.w, layout.h, "the picture", reason))
            return false;
        write16(pixelBlock + 4, static_cast<uint32_t>(options.pixelsAt.x));
        write16(pixelBlock + 6, static_cast<uint32_t>(options.pixelsAt.y));
    }
    // Below 32 there is no CLUT block header before the pixel block; the palette's size at offsets
    // 16 and 18 bounds its new place.
    if (options.clutAtGiven && layout.kind != TIM_KIND_16BIT && layout.pixelsAt >= 32) {
        const int32_t width = ReadU16(tim.data() + 16);
        const int32_t height = ReadU16(tim.data() + 18);
        if (!CheckVramPlace(options.clutAt, width, height, "the palette", reason))
            return false;
        if (options.clutAt.x % kClutXStep != 0) {
            reason = "cannot have its palette at X " + std::to_string(options.clutAt.x)
                + ": a palette's X is a multiple of " + std::to_string(kClutXStep);
            return false;
        }
        write16(tim.data() + 12, static_cast<uint32_t>(options.clutAt.x));
        write16(tim.data() + 14, static_cast<uint32_t>(options.clutAt.y));
    }
    return true;
}

// What came of the chunk.
enum class ChunkUse { MADE, REFUSED, NOT_USED };

ChunkUse makeFromChunk(const Picture& picture, TimMakeOptions& options, std::vector<uint8_t>& tim,
                       std::string& reason, std::string& warning)
{
    TimChunk chunk;
    TimLayout layout;
    if (!ParseTimChunk(picture.chunk.data(), picture.chunk.size(), chunk) || !timOfChunk(chunk, tim, layout)) {
        warning = "its TIM chunk is damaged or of another version, and was ignored";
        return ChunkUse::NOT_USED;
    }
    if (!options.alphaGiven)
        options.alpha = chunk.alpha;
    // A chunk for a picture of another size lends nothing, not even places.
    if (picture.width != layout.width || picture.height != layout.h) {
        warning = "its TIM chunk was ignored: the picture is " + std::to_string(picture.width) + " x "
            + std::to_string(picture.height) + " pixels, the TIM it was made from " + std::to_string(layout.width)
            + " x " + std::to_string(layout.h);
        return ChunkUse::NOT_USED;
    }
    // A different depth was asked for: the chunk's places carry over into a new TIM.
    if (options.depth != 0 && options.depth != depthOfKind(layout.kind)) {
        placesOfChunk(tim, layout, options);
        return ChunkUse::NOT_USED;
    }
    if (!overridePlaces(tim, layout, options, reason))
        return ChunkUse::REFUSED;
    const AlphaMode mode = options.alphaGiven ? options.alpha : chunk.alpha;
    std::string why;
    if (chunk.palette > INT32_MAX
        || !FitPicture(picture, tim, layout, static_cast<int32_t>(chunk.palette), mode, why)) {
        warning = "its TIM chunk was ignored: the picture " + why;
        // makeNewTim clears tim, so the rebuilt bytes left here are not reused.
        placesOfChunk(tim, layout, options);
        return ChunkUse::NOT_USED;
    }
    return ChunkUse::MADE;
}

// Whether the TIM made of a truecolour picture is surely 16-bit, so that
// rows it left in its file can go straight into the TIM's words: 16 bits
// asked for, or none asked for and no TIM chunk that describes another
// kind (a chunk that cannot be used leaves the choice to the picture,
// which is 16 bits for truecolour).
bool wordsOfRows(const Picture& picture, const TimMakeOptions& options)
{
    if (options.depth == 16)
        return true;
    if (options.depth != 0)
        return false;
    if (!picture.hasChunk)
        return true;
    TimChunk chunk;
    // A chunk that cannot be read is treated as absent, so a truecolour picture goes to 16 bits.
    if (!ParseTimChunk(picture.chunk.data(), picture.chunk.size(), chunk) || chunk.head.size() < 20)
        return true;
    return ReadU32(chunk.head.data() + 4) == TIM_KIND_16BIT;
}

bool makeTim(const Picture& picture, const TimMakeOptions& options, std::vector<uint8_t>& tim, std::string& reason,
             std::string& warning)
{
    // A copy, so that makeFromChunk can set the alpha mode and places that makeNewTim then uses.
    TimMakeOptions chosen = options;
    if (picture.hasChunk) {
        switch (makeFromChunk(picture, chosen, tim, reason, warning)) {
        case ChunkUse::MADE:
            return true;
        case ChunkUse::REFUSED:
            return false;
        case ChunkUse::NOT_USED:
            break;
        }
    }
    return makeNewTim(picture, chosen, tim, reason);
}

} // namespace

bool CheckVramPlace(VramPlace place, int32_t width, int32_t height, const char* what, std::string& reason)
{
    // For example X 1000 with width 32 reaches 1032, past 1024, and is refused.
    if (place.x >= 0 && place.y >= 0 && place.x + width <= kVramWidth && place.y + height <= kVramHeight)
        return true;
    reason = std::string("cannot be placed: ") + what + " (" + std::to_string(width) + " x " + std::to_string(height)
        + " at " + std::to_string(place.x) + "," + std::to_string(place.y) + ") does not fit the VRAM's "
        + std::to_string(kVramWidth) + " x " + std::to_string(kVramHeight);
    return false;
}

bool MakeTim(const Picture& picture, const TimMakeOptions& options, std::vector<uint8_t>& tim, std::string& reason,
             std::string& warning)
{
    warning.clear();
    // Indexing and quantizing need every pixel, so the rows left in the file are loaded into a
    // whole picture first.
    if (picture.rows && !wordsOfRows(picture, options)) {
        Picture whole = PictureHead(picture);
        return LoadPictureRows(whole, reason) && makeTim(whole, options, tim, reason, warning);
    }
    if (makeTim(picture, options, tim, reason, warning))
        return true;
    // Rows still in the file are told of first when they cannot be read,
    // as when a picture is read whole before anything else (and there is
    // nothing to warn of then).
    std::string unreadable;
    if (!CheckPictureRows(picture, unreadable)) {
        reason = unreadable;
        warning.clear();
    }
    return false;
}
