/*
 * Puts a decoded picture into an existing TIM buffer. FitPicture checks the size, and for 4/8-bit
 * TIMs the palette number, then either writes 16-bit colour words (from a palette table, from RGBA
 * bytes, or from rows read from the file) or matches the picture against palette n before
 * WriteTimIndices packs the indices. Indexed pictures replace palette entries whose look changed,
 * while truecolour pixels are mapped to existing entries by look. The size, palette and colour
 * checks all come before any byte of tim is written.
 */
#include "TimFit.h"

#include <algorithm>

#include "ByteOrder.h"
#include "ColourCut.h"

namespace {

// entryOf and missing have one slot per look, so every value LookOfWord and LookOfColour give must
// be below kLooks.
constexpr uint32_t kLooks = 0x10001;

// Stores the low 16 bits little-endian and drops any higher bits: 0x1234 gives the bytes 0x34,
// 0x12.
void putWord(uint8_t* p, uint32_t word)
{
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
}

std::string sizeText(int32_t width, int32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// Colour words of pixels (four bytes each) into out, one loop per mode:
// the bulk of a large 16-bit picture.
void putWords(const uint8_t* p, size_t pixels, uint8_t* out, AlphaMode mode)
{
    // In NONE mode the alpha byte is ignored and only the 15-bit colour is written.
    switch (mode) {
    case AlphaMode::NONE:
        for (size_t i = 0; i < pixels; ++i, p += 4)
            putWord(out + 2 * i, Rgb15Of(p[0], p[1], p[2]));
        break;
    // WordOf without branches: alpha 0 clears the word; black, and in STP
    // mode a partial alpha, set the STP bit.
    case AlphaMode::BLACK:
        for (size_t i = 0; i < pixels; ++i, p += 4) {
            const uint32_t rgb = Rgb15Of(p[0], p[1], p[2]);
            const uint32_t stp = static_cast<uint32_t>(rgb == 0) << 15;
            // Pure black with alpha 255 gives rgb 0, stp 0x8000 and an all-ones mask, so the word
            // is 0x8000; alpha 0 makes the mask 0 and so the word 0.
            putWord(out + 2 * i, (rgb | stp) & (0u - static_cast<uint32_t>(p[3] != 0)));
        }
        break;
    case AlphaMode::STP:
        for (size_t i = 0; i < pixels; ++i, p += 4) {
            const uint32_t rgb = Rgb15Of(p[0], p[1], p[2]);
            // rgb 0x1234 with alpha 128 sets stp, giving 0x9234; with alpha 255 it stays 0x1234.
            const uint32_t stp = static_cast<uint32_t>((rgb == 0) | (p[3] != 255)) << 15;
            putWord(out + 2 * i, (rgb | stp) & (0u - static_cast<uint32_t>(p[3] != 0)));
        }
        break;
    }
}

void writeWords(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, AlphaMode mode)
{
    uint8_t* out = tim.data() + layout.pixelsAt;
    const size_t pixels = picture.pixels();
    if (picture.indexed) {
        // Each palette entry's word is computed once, and each pixel then copies the word of its
        // index.
        uint16_t words[256];
        for (size_t i = 0; i < picture.palette.size(); ++i)
            words[i] = WordOf(picture.palette[i], mode);
        for (size_t i = 0; i < pixels; ++i)
            putWord(out + 2 * i, words[picture.indices[i]]);
        return;
    }
    putWords(picture.rgba.data(), pixels, out, mode);
}

// The same for rows left in the file: each row, decoded into a buffer of
// its own that stays in the processor's cache, becomes its words at once.
bool writeRowWords(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, AlphaMode mode,
                   std::string& reason)
{
    uint8_t* out = tim.data() + layout.pixelsAt;
    const auto width = static_cast<size_t>(picture.width);
    // One row buffer serves every row: the first callback hands it out, and the second writes row
    // y at 2*width*y bytes into the pixel block, so with width 320 row 3 starts at byte 1920.
    std::vector<uint8_t> row(4 * width);
    return picture.rows->read([&row](int32_t) { return row.data(); },
                              [&](int32_t y) { putWords(row.data(), width, out + 2 * width * static_cast<size_t>(y), mode); },
                              reason);
}

// Palette n's first entries from an indexed picture's palette. A TIM
// whose CLUT block is shorter than its palettes has them run on into the
// pixel block: those words are the pixel block's and stay as they are.
void replacePalette(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, int32_t n,
                    AlphaMode mode)
{
    const size_t at = PaletteWordsAt(layout, n);
    const size_t end = layout.pixelsAt - 12; // the pixel block's header
    const size_t entries = std::min<size_t>(picture.palette.size(), static_cast<size_t>(layout.paletteEntries));
    // Covers at most min(palette size, paletteEntries) entries, and stops before an entry would
    // reach the pixel block's header.
    for (size_t i = 0; i < entries && at + 2 * i + 2 <= end; ++i) {
        uint8_t* p = tim.data() + at + 2 * i;
        const uint32_t old = ReadU16(p);
        const Rgba& c = picture.palette[i];
        // An entry with the same look keeps its old word, so an untouched palette keeps its STP
        // bits.
        putWord(p, LookOfColour(c, mode) == LookOfWord(old, mode) ? old : WordOf(c, mode));
    }
}

bool fitIndexed(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, int32_t n,
                AlphaMode mode, std::string& reason)
{
    const auto entries = static_cast<size_t>(layout.paletteEntries);
    const size_t pixels = picture.pixels();
    // Every index is checked before anything is written, so a refused picture leaves tim as it
    // was.
    for (size_t i = 0; i < pixels; ++i) {
        if (picture.indices[i] >= entries) {
            // The place is i % width, i / width: with width 100, pixel 250 is reported as 50,2.
            reason = "uses palette entry " + std::to_string(picture.indices[i]) + " (at pixel "
                + std::to_string(i % static_cast<size_t>(picture.width)) + ","
                + std::to_string(i / static_cast<size_t>(picture.width)) + "); the TIM's palettes have "
                + std::to_string(entries);
            return false;
        }
    }
    replacePalette(picture, tim, layout, n, mode);
    WriteTimIndices(picture.indices.data(), tim, layout);
    return true;
}

bool fitTruecolour(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, int32_t n,
                   AlphaMode mode, std::string& reason)
{
    std::vector<int32_t> entryOf(kLooks, -1);
    const size_t at = PaletteWordsAt(layout, n);
    // Walking from the last entry down means an earlier entry with the same look overwrites a
    // later one, so the lowest index wins. Entries that would lie past the end of tim are skipped.
    for (int32_t i = layout.paletteEntries - 1; i >= 0; --i) {
        const size_t p = at + 2 * static_cast<size_t>(i);
        if (p + 2 <= tim.size())
            entryOf[LookOfWord(ReadU16(tim.data() + p), mode)] = i;
    }
    const size_t pixels = picture.pixels();
    std::vector<uint8_t> indices(pixels);
    std::vector<bool> missing;
    size_t missingCount = 0;
    size_t firstMissing = 0;
    const uint8_t* p = picture.rgba.data();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        const uint32_t look = LookOfColour(Rgba{p[0], p[1], p[2], p[3]}, mode);
        if (entryOf[look] >= 0) {
            indices[i] = static_cast<uint8_t>(entryOf[look]);
            continue;
        }
        // The table of missing looks is only allocated at the first miss. Each distinct look is
        // counted once, and firstMissing keeps the pixel of the first.
        if (missing.empty())
            missing.resize(kLooks);
        if (!missing[look]) {
            missing[look] = true;
            if (missingCount++ == 0)
                firstMissing = i;
        }
    }
    if (missingCount != 0) {
        const auto width = static_cast<size_t>(picture.width);
        reason = "has " + GroupedNumber(missingCount) + (missingCount == 1 ? " colour" : " colours")
            + " not in palette " + std::to_string(n) + " (the first at pixel " + std::to_string(firstMissing % width)
            + "," + std::to_string(firstMissing / width) + ")";
        return false;
    }
    // Indices are written only when every colour was found.
    WriteTimIndices(indices.data(), tim, layout);
    return true;
}

} // namespace

std::string GroupedNumber(uint64_t n)
{
    std::string digits = std::to_string(n);
    // Commas are inserted from the right, so the earlier cut positions stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (size_t cut = digits.size(); cut > 3; cut -= 3)
        digits.insert(cut - 3, ",");
    return digits;
}

void WriteTimIndices(const uint8_t* indices, std::vector<uint8_t>& tim, const TimLayout& layout)
{
    uint8_t* out = tim.data() + layout.pixelsAt;
    // layout.w is in 16-bit units, so the pixel block holds 2*w*h bytes. At 8 bits that is one
    // index per byte.
    const size_t bytes = 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
    if (layout.kind == TIM_KIND_8BIT) {
        std::copy(indices, indices + bytes, out);
        return;
    }
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>((indices[2 * i] & 15) | (indices[2 * i + 1] & 15) << 4);
}

bool FitPicture(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, int32_t n,
                AlphaMode mode, std::string& reason)
{
    // Only 16-bit words take rows as they come; a palette needs them all.
    if (picture.rows && layout.kind != TIM_KIND_16BIT) {
        // A copy gets all its rows loaded and is then fitted again.
        Picture whole = PictureHead(picture);
        return LoadPictureRows(whole, reason) && FitPicture(whole, tim, layout, n, mode, reason);
    }
    // The picture's width is compared with layout.width in pixels, and its height with layout.h.
    if (picture.width != layout.width || picture.height != layout.h) {
        reason = "is " + sizeText(picture.width, picture.height) + " pixels; the TIM it goes into is "
            + sizeText(layout.width, layout.h);
        return false;
    }
    if (layout.kind == TIM_KIND_16BIT) {
        if (picture.rows)
            return writeRowWords(picture, tim, layout, mode, reason);
        writeWords(picture, tim, layout, mode);
        return true;
    }
    // The palette number is only checked for 4/8-bit TIMs; 16-bit TIMs ignore n.
    if (n < 0 || n >= layout.palettes) {
        reason = "shows palette " + std::to_string(n) + ", which the TIM does not have (it has "
            + std::to_string(layout.palettes) + ")";
        return false;
    }
    if (picture.indexed)
        return fitIndexed(picture, tim, layout, n, mode, reason);
    return fitTruecolour(picture, tim, layout, n, mode, reason);
}
