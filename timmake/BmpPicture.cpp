/*
 * Decodes a BMP file held in memory into a Picture, and refuses with a reason any layout it does
 * not handle. ReadBmpPicture runs the steps in order. readHeader takes the size, depth and row
 * order, and checkFormat accepts only the listed depths and compressions and reads any masks. The
 * pixel area is then bounds-checked before anything is allocated. Indexed depths get a palette
 * from readPalette and one index byte per pixel, and deeper ones get four RGBA bytes. readRow
 * copies each stored row to its top-down place, and indices are checked against the palette last.
 */
#include "BmpPicture.h"

#include <new>

#include "ByteOrder.h"

namespace {

// The file header is 14 bytes; the pixel offset sits at its byte 10, and the info header, which
// begins with its own size, follows it.
constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

// What the headers say.
struct BmpHeader {
    // Offset of the pixel rows from the start of the file, checked against length before any row
    // is read.
    uint64_t pixelsAt = 0;
    uint32_t infoBytes = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Set when the stored height is negative: the first stored row is then the top one, and height
    // holds the magnitude.
    bool topDown = false;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    bool hasAlphaMask = false;
};

// Stores the message and returns false, so every check can end in a single return.
bool refuse(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

bool readHeader(const uint8_t* data, size_t length, BmpHeader& h, std::string& reason)
{
    // The 14-byte file header and the 4-byte info size must both be present before either is read.
    if (length < kFileHeaderBytes + 4)
        return refuse(reason, "is cut short in its BMP header");
    h.pixelsAt = ReadU32(data + 10);
    h.infoBytes = ReadU32(data + kFileHeaderBytes);
    if (h.infoBytes == 12)
        return refuse(reason, "is an OS/2 BMP, which is not supported");
    // Sizes from 40 to 124 all begin with the 40-byte layout read below; a 12-byte header places
    // its fields elsewhere.
    if (h.infoBytes < 40 || h.infoBytes > 124)
        return refuse(reason, "has a BMP header of a kind that is not supported");
    // The whole info header must lie in data, so every field read below, up to offset 32, is in
    // range.
    if (length < kFileHeaderBytes + h.infoBytes)
        return refuse(reason, "is cut short in its BMP header");
    const uint8_t* info = data + kFileHeaderBytes;
    // Signed 32-bit fields are widened to 64 bits, so negating a height of INT32_MIN cannot
    // overflow; the size limit then refuses it.
    const int64_t width = static_cast<int32_t>(ReadU32(info + 4));
    int64_t height = static_cast<int32_t>(ReadU32(info + 8));
    h.topDown = height < 0;
    if (h.topDown)
        height = -height;
    h.bitCount = ReadU16(info + 14);
    h.compression = ReadU32(info + 16);
    h.coloursUsed = ReadU32(info + 32);
    if (width < 1 || height < 1)
        return refuse(reason, "has a BMP size of no pixels");
    // Checked before the narrowing back to int32_t below, so that narrowing loses nothing.
    if (width > kMaxPictureWidth || height > kMaxPictureHeight)
        return refuse(reason, "is " + std::to_string(width) + " x " + std::to_string(height)
                                  + " pixels, larger than a TIM can hold");
    h.width = static_cast<int32_t>(width);
    h.height = static_cast<int32_t>(height);
    if (ReadU16(info + 12) != 1)
        return refuse(reason, "has a BMP plane count other than 1");
    return true;
}

// The masks of a BI_BITFIELDS file: in the info header from 52 bytes on,
// else in the 12 (or 16) bytes after it.
bool readMasks(const uint8_t* data, size_t length, BmpHeader& h, std::string& reason)
{
    // BI_ALPHABITFIELDS stores four masks (red, green, blue, alpha), and BI_BITFIELDS stores
    // three.
    const size_t count = h.compression == kBiAlphaBitfields ? 4 : 3;
    size_t at = kFileHeaderBytes + 40;
    if (length < at + 4 * count)
        return refuse(reason, "is cut short in its BMP colour masks");
    for (size_t i = 0; i < count; ++i)
        h.masks[i] = ReadU32(data + at + 4 * i);
    // An info header of 56 bytes or more holds an alpha mask in its fourth mask field, even under
    // BI_BITFIELDS.
    if (h.infoBytes >= 56 && length >= at + 16)
        h.masks[3] = ReadU32(data + at + 12);
    // With a zero alpha mask, readRow makes every pixel opaque and ignores each pixel's fourth
    // byte.
    h.hasAlphaMask = h.masks[3] != 0;
    return true;
}

bool checkFormat(const uint8_t* data, size_t length, BmpHeader& h, std::string& reason)
{
    const uint32_t bits = h.bitCount;
    // Under BI_RGB, hasAlphaMask stays false, so the fourth byte of a 32-bit pixel is never taken
    // as alpha.
    if (h.compression == kBiRgb) {
        if (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)
            return true;
        return refuse(reason, "is a " + std::to_string(bits) + "-bit BMP, which is not supported");
    }
    if ((h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) && bits == 32) {
        if (!readMasks(data, length, h, reason))
            return false;
        // Only bytes stored as blue, green, red, alpha are accepted, which is the order readRow
        // assumes for every 24- and 32-bit pixel.
        const bool usual = h.masks[0] == 0x00FF0000 && h.masks[1] == 0x0000FF00 && h.masks[2] == 0x000000FF
            && (h.masks[3] == 0 || h.masks[3] == 0xFF000000);
        if (usual)
            return true;
        return refuse(reason, "is a BMP with colour masks other than 8 bits a channel, which are not supported");
    }
    if (h.compression == 1 || h.compression == 2)
        return refuse(reason, "is a run-length compressed BMP, which is not supported");
    return refuse(reason, "is a BMP of compression " + std::to_string(h.compression) + ", which is not supported");
}

bool readPalette(const uint8_t* data, size_t length, const BmpHeader& h, Picture& picture, std::string& reason)
{
    // Called only for depths 1, 4 and 8, so most is 2, 16 or 256; a header count of 0 means the
    // full table.
    const uint32_t most = 1u << h.bitCount;
    const uint32_t entries = h.coloursUsed == 0 ? most : h.coloursUsed;
    if (entries > most)
        return refuse(reason, "has a BMP palette of " + std::to_string(entries) + " colours for "
                                  + std::to_string(h.bitCount) + "-bit pixels");
    const uint64_t at = kFileHeaderBytes + uint64_t{h.infoBytes};
    // The 4-byte entries must end inside data and before the pixel rows; for example, 256 entries
    // after a 40-byte info header span file bytes 54 to 1077.
    if (at + 4 * uint64_t{entries} > length || at + 4 * uint64_t{entries} > h.pixelsAt)
        return refuse(reason, "is cut short in its BMP palette");
    picture.palette.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* e = data + at + 4 * static_cast<size_t>(i);
        // Entries are stored blue, green, red; the fourth byte is ignored and every entry is
        // opaque.
        picture.palette[i] = Rgba{e[2], e[1], e[0], 255};
    }
    return true;
}

void readRow(const uint8_t* row, const BmpHeader& h, Picture& picture, size_t y)
{
    const size_t width = static_cast<size_t>(picture.width);
    if (h.bitCount <= 8) {
        const uint32_t bits = h.bitCount;
        const uint32_t mask = (1u << bits) - 1;
        uint8_t* out = picture.indices.data() + y * width;
        for (size_t x = 0; x < width; ++x) {
            const size_t bit = x * bits;
            // The leftmost pixel is in the high bits: at 4 bits, x = 2 is bit 8, so byte 1 is
            // shifted right by 8 - 4 - 0 = 4, giving the high nibble; x = 3 gets the low nibble.
            out[x] = static_cast<uint8_t>((row[bit / 8] >> (8 - bits - bit % 8)) & mask);
        }
        return;
    }
    // 24-bit pixels step 3 bytes and 32-bit pixels step 4; each stored blue, green, red becomes
    // red, green, blue.
    uint8_t* out = picture.rgba.data() + 4 * y * width;
    const size_t step = h.bitCount / 8;
    const bool alpha = h.bitCount == 32 && h.hasAlphaMask;
    for (size_t x = 0; x < width; ++x) {
        const uint8_t* p = row + step * x;
        out[4 * x] = p[2];
        out[4 * x + 1] = p[1];
        out[4 * x + 2] = p[0];
        out[4 * x + 3] = alpha ? p[3] : 255;
    }
}

} // namespace

bool IsBmpFile(const uint8_t* data, size_t length)
{
    // Checks only the two-byte signature; readHeader checks the rest.
    return data != nullptr && length >= 2 && data[0] == 'B' && data[1] == 'M';
}

bool ReadBmpPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason, size_t maxPixels)
{
    // The picture is reset first, so nothing of an earlier picture survives a refusal.
    picture = Picture();
    BmpHeader h;
    if (!readHeader(data, length, h, reason) || !checkFormat(data, length, h, reason))
        return false;
    picture.width = h.width;
    picture.height = h.height;
    // Checked before any allocation, so maxPixels bounds the memory taken.
    if (picture.pixels() > maxPixels)
        return refuse(reason, "is too large");
    // Each stored row is padded to a multiple of 4 bytes: 24-bit pixels at width 5 give (120 + 31)
    // / 32 * 4 = 16 bytes.
    const uint64_t stride = (uint64_t{h.bitCount} * static_cast<uint64_t>(h.width) + 31) / 32 * 4;
    // pixelsAt is tested first so that length - pixelsAt cannot wrap; all rows must then fit, so
    // readRow never reads past data.
    if (h.pixelsAt > length || stride * static_cast<uint64_t>(h.height) > length - h.pixelsAt)
        return refuse(reason, "is cut short in its BMP pixels");
    try {
        if (h.bitCount <= 8) {
            picture.indexed = true;
            if (!readPalette(data, length, h, picture, reason))
                return false;
            picture.indices.resize(picture.pixels());
        } else {
            picture.rgba.resize(4 * picture.pixels());
        }
    } catch (const std::bad_alloc&) {
        return refuse(reason, "out of memory");
    }
    for (int32_t r = 0; r < h.height; ++r) {
        // Rows are stored bottom-up unless topDown is set: with height 3, stored row 0 lands at y
        // = 2.
        const size_t y = h.topDown ? static_cast<size_t>(r) : static_cast<size_t>(h.height - 1 - r);
        readRow(data + h.pixelsAt + stride * static_cast<uint64_t>(r), h, picture, y);
    }
    // A palette shorter than the depth allows leaves room for indices past its end, such as 8-bit
    // pixels with 16 colours used, so each index is checked once all rows are in.
    if (picture.indexed) {
        for (uint8_t index : picture.indices) {
            if (index >= picture.palette.size())
                return refuse(reason, "has a pixel whose index lies beyond its palette");
        }
    }
    return true;
}
