// BMP pictures: indexed of 1, 4 and 8 bits, 24 and 32 bits, bottom-up and
// top-down, the header kinds writers use; and the files refused.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "Picture.h"
#include "TimFixture.h"

namespace {

using fixture::Bytes;
using fixture::put16;
using fixture::put32;

// Describes one BMP for makeBmp to write. The defaults give a 5 x 3, bottom-up, 24-bit,
// uncompressed picture with the 40-byte info header.
struct BmpShape {
    int32_t width = 5;
    int32_t height = 3;
    uint32_t bits = 24;
    bool topDown = false;
    uint32_t compression = 0;
    uint32_t infoBytes = 40;
    // When nonzero, makeBmp writes only this many entries, and pixel indices wrap modulo it, so
    // every index stays inside the short palette.
    uint32_t colours = 0;              // palette entries written; 0: 2^bits
    uint32_t coloursUsed = 0;          // the header's count
    // With a 40-byte header these follow it and push the pixels further on. With larger headers
    // they land at header offset 40 onward, inside the header, and add nothing to the offset.
    std::vector<uint32_t> masks;       // after the 40-byte header or in it
};

// Gives a different byte for each pixel and channel, so a swapped channel, row or column shows.
// For example, (1, 2, 0) gives 37 + 182 = 219.
uint32_t sampleAt(int32_t x, int32_t y, int c)
{
    return static_cast<uint32_t>(x * 37 + y * 91 + c * 53) & 0xFF;
}

// The BMP of shape: pixel (x, y) from the top is index (x + 2y) mod
// entries, or the colour sampleAt gives (blue, green, red, alpha).
Bytes makeBmp(const BmpShape& s)
{
    // The number of palette entries to write. Pictures of more than 8 bits have no palette.
    const uint32_t entries = s.bits <= 8 ? (s.colours != 0 ? s.colours : 1u << s.bits) : 0;
    // Each row is padded to a multiple of 4 bytes. Width 5 at 4 bits is 20 bits, giving (20 + 31)
    // / 32 * 4 = 4 bytes; at 24 bits it is 120 bits, giving 16 bytes.
    const uint32_t stride = (s.bits * static_cast<uint32_t>(s.width) + 31) / 32 * 4;
    const uint32_t masksAfter = s.infoBytes == 40 ? 4 * static_cast<uint32_t>(s.masks.size()) : 0;
    // The pixels start after the 14-byte file header, the info header, any trailing masks and 4
    // bytes per palette entry.
    const uint32_t pixelsAt = 14 + s.infoBytes + masksAfter + 4 * entries;
    Bytes b = {'B', 'M'};
    put32(b, pixelsAt + stride * static_cast<uint32_t>(s.height));
    put32(b, 0);
    put32(b, pixelsAt);
    put32(b, s.infoBytes);
    put32(b, static_cast<uint32_t>(s.width));
    // A negative height marks rows stored top row first.
    put32(b, static_cast<uint32_t>(s.topDown ? -s.height : s.height));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, s.compression);
    put32(b, stride * static_cast<uint32_t>(s.height));
    put32(b, 2835);
    put32(b, 2835);
    // withColours sets this so the reader knows the palette is short; 0 leaves the palette at
    // 2^bits entries.
    put32(b, s.coloursUsed);
    put32(b, 0);
    for (size_t i = 0; i < s.masks.size(); ++i)
        put32(b, s.masks[i]);
    // Pads the header out to its declared size with zeros. The V4/V5 fields past the masks stay
    // zero, and the resize shrinks nothing because the masks end within the header.
    b.resize(14 + s.infoBytes + masksAfter, 0);
    // Entries are stored blue, green, red, reserved: entry i is blue 5i, green 3i, red 255 - i,
    // which the test checks in red, green, blue order.
    for (uint32_t i = 0; i < entries; ++i) {
        b.push_back(static_cast<uint8_t>(i * 5));
        b.push_back(static_cast<uint8_t>(i * 3));
        b.push_back(static_cast<uint8_t>(255 - i));
        b.push_back(0);
    }
    for (int32_t r = 0; r < s.height; ++r) {
        // File row r holds picture row y counted from the top, so a bottom-up file starts with the
        // bottom row.
        const int32_t y = s.topDown ? r : s.height - 1 - r;
        Bytes row(stride, 0);
        for (int32_t x = 0; x < s.width; ++x) {
            if (s.bits <= 8) {
                const uint32_t index = static_cast<uint32_t>(x + 2 * y) % entries;
                const uint32_t bit = static_cast<uint32_t>(x) * s.bits;
                // Packs the most significant bits first. At 4 bits, x = 0 shifts by 4 into the
                // high nibble and x = 1 shifts by 0 into the low one; at 1 bit, x = 0 shifts by 7.
                row[bit / 8] |= static_cast<uint8_t>(index << (8 - s.bits - bit % 8));
            } else {
                // The bytes are blue, green, red, then for 32 bits a fourth byte sampleAt(x, y,
                // 3). That byte counts as alpha only in the cases marked alpha.
                for (uint32_t c = 0; c < s.bits / 8; ++c)
                    row[static_cast<size_t>(x) * (s.bits / 8) + c] = static_cast<uint8_t>(sampleAt(x, y, static_cast<int>(c)));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

struct BmpCase {
    const char* name;
    BmpShape shape;
    bool alpha; // 32 bits whose fourth byte is alpha
};

BmpShape shape(uint32_t bits, bool topDown = false)
{
    BmpShape s;
    s.bits = bits;
    s.topDown = topDown;
    return s;
}

// Compression 3 with masks. With infoBytes 40 the masks trail the header; with 108 or 124 they
// fill its mask fields.
BmpShape withMasks(BmpShape s, uint32_t compression, uint32_t infoBytes, std::vector<uint32_t> masks)
{
    s.compression = compression;
    s.infoBytes = infoBytes;
    s.masks = std::move(masks);
    return s;
}

// Sets both the written entry count and the header's count, so file and header agree on the short
// palette.
BmpShape withColours(BmpShape s, uint32_t colours)
{
    s.colours = colours;
    s.coloursUsed = colours;
    return s;
}

const BmpCase kBmpCases[] = {
    {"indexed1", shape(1), false},
    {"indexed4", shape(4), false},
    {"indexed4_top_down", shape(4, true), false},
    {"indexed4_six_colours", withColours(shape(4), 6), false},
    {"indexed8", shape(8), false},
    {"indexed8_top_down_twenty_colours", withColours(shape(8, true), 20), false},
    {"rgb24", shape(24), false},
    {"rgb24_top_down", shape(24, true), false},
    {"rgb32_fourth_byte_unused", shape(32), false},
    {"bitfields32", withMasks(shape(32), 3, 40, {0xFF0000, 0xFF00, 0xFF}), false},
    {"bitfields32_v4_alpha", withMasks(shape(32, true), 3, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}), true},
    {"bitfields32_v5_alpha", withMasks(shape(32), 3, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}), true},
    {"rgb32_v5", withMasks(shape(32), 0, 124, {}), false},
};

class BmpRead : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpRead, GivesEachPixelsColour)
{
    const BmpCase& c = GetParam();
    const Bytes bmp = makeBmp(c.shape);
    Picture picture;
    std::string reason;
    ASSERT_TRUE(ReadPicture(bmp.data(), bmp.size(), picture, reason)) << reason;
    ASSERT_EQ(picture.width, c.shape.width);
    ASSERT_EQ(picture.height, c.shape.height);
    ASSERT_EQ(picture.indexed, c.shape.bits <= 8);
    // Uses the same entry rule as makeBmp, so the expected palette size matches what was written.
    const uint32_t entries = c.shape.colours != 0 ? c.shape.colours : c.shape.bits <= 8 ? 1u << c.shape.bits : 0;
    if (picture.indexed) {
        ASSERT_EQ(picture.palette.size(), entries);
        for (uint32_t i = 0; i < entries; ++i) {
            const Rgba e = picture.palette[i];
            // The reader must give alpha 255 even though each entry's fourth byte in the file is
            // 0.
            EXPECT_TRUE(e.r == static_cast<uint8_t>(255 - i) && e.g == static_cast<uint8_t>(i * 3)
                        && e.b == static_cast<uint8_t>(i * 5) && e.a == 255)
                << i;
        }
    }
    for (int32_t y = 0; y < c.shape.height; ++y) {
        for (int32_t x = 0; x < c.shape.width; ++x) {
            const size_t i = static_cast<size_t>(y * c.shape.width + x);
            if (picture.indexed) {
                ASSERT_EQ(picture.indices[i], static_cast<uint32_t>(x + 2 * y) % entries) << x << "," << y;
                continue;
            }
            const Rgba got = picture.colourAt(i);
            // Alpha comes from the fourth byte only for the V4/V5 alpha-mask cases; everything
            // else must read opaque.
            const uint8_t alpha = c.alpha ? static_cast<uint8_t>(sampleAt(x, y, 3)) : 255;
            ASSERT_TRUE(got.b == sampleAt(x, y, 0) && got.g == sampleAt(x, y, 1) && got.r == sampleAt(x, y, 2)
                        && got.a == alpha)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BmpRead, testing::ValuesIn(kBmpCases), CaseName());

struct BadBmpCase {
    const char* name;
    Bytes file;
    const char* reason;
};

// Overwrites a little-endian 32-bit value at offset at. A file too short for it comes back
// unchanged.
Bytes withU32(Bytes b, size_t at, uint32_t v)
{
    if (b.size() >= at + 4) {
        for (size_t i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    return b;
}

// Patches fields at their BMP offsets: 10 pixel offset, 14 info header size, 18 width, 22 height,
// 26 planes, 30 compression, 46 colours used.
std::vector<BadBmpCase> badBmpCases()
{
    const Bytes rgb = makeBmp(shape(24));
    const Bytes four = makeBmp(shape(4));
    BmpShape sixteen = shape(16);
    // The masks are swapped so red sits in the lowest byte, which the expected reason says is
    // refused.
    BmpShape odd = withMasks(shape(32), 3, 40, {0xFF, 0xFF00, 0xFF0000});
    // palette_cut puts the pixels at 60, leaving 6 bytes after the 54 of headers for a 16-entry
    // palette that needs 64.
    return {
        {"rle8", withU32(makeBmp(shape(8)), 30, 1), "is a run-length compressed BMP, which is not supported"},
        {"png_inside", withU32(rgb, 30, 5), "is a BMP of compression 5, which is not supported"},
        {"sixteen_bits", makeBmp(sixteen), "is a 16-bit BMP, which is not supported"},
        {"masks_swapped", makeBmp(odd), "is a BMP with colour masks other than 8 bits a channel, which are not supported"},
        {"os2_header", withU32(rgb, 14, 12), "is an OS/2 BMP, which is not supported"},
        {"header_cut", fixture::cut(rgb, 30), "is cut short in its BMP header"},
        {"pixels_cut", fixture::cut(rgb, rgb.size() - 1), "is cut short in its BMP pixels"},
        {"pixels_past_the_end", withU32(rgb, 10, 0xFFFFFFF0), "is cut short in its BMP pixels"},
        {"palette_cut", withU32(four, 10, 60), "is cut short in its BMP palette"},
        {"too_many_colours", withU32(four, 46, 17), "has a BMP palette of 17 colours for 4-bit pixels"},
        // Two colours said, sixteen written: the pixels use more than two.
        {"index_beyond_palette", withU32(four, 46, 2), "has a pixel whose index lies beyond its palette"},
        {"no_width", withU32(rgb, 18, 0), "has a BMP size of no pixels"},
        {"too_tall", withU32(rgb, 22, 40000), "is 5 x 40000 pixels, larger than a TIM can hold"},
        {"two_planes", fixture::withByte(rgb, 26, 2), "has a BMP plane count other than 1"},
    };
}

class BmpRefused : public testing::TestWithParam<BadBmpCase> {};

TEST_P(BmpRefused, WithTheReason)
{
    const BadBmpCase& c = GetParam();
    Picture picture;
    std::string reason;
    EXPECT_FALSE(ReadPicture(c.file.data(), c.file.size(), picture, reason));
    // The reason must match word for word, so changing a message in the reader means changing this
    // table.
    EXPECT_EQ(reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Files, BmpRefused, testing::ValuesIn(badBmpCases()), CaseName());

} // namespace
