// PNG pictures of every colour type, bit depth and interlacing, with and
// without tRNS, read as the TIM maker sees them; and the files refused.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "PngMaker.h"
#include "Picture.h"
#include "TimChunk.h"

namespace {

using pngmaker::Bytes;

// 13 is not a multiple of 8, so rows at 1, 2 and 4 bits end partway through a byte. Every one of
// the seven interlace passes still holds pixels, since each pass starts before x 4 and y 4.
constexpr uint32_t kWidth = 13;
constexpr uint32_t kHeight = 9;

// Values always fit the depth. At 2 bits, (1, 0, 0) gives 7 mod 4 = 3.
uint32_t sampleAt(uint32_t x, uint32_t y, int c, int depth)
{
    if (depth == 16)
        return (x * 4099 + y * 257 + static_cast<uint32_t>(c) * 911) & 0xFFFF;
    return (x * 7 + y * 13 + static_cast<uint32_t>(c) * 5) % (1u << depth);
}

// A sample as 8 bits: the high byte of 16, a small depth scaled to 255.
uint8_t eightBits(uint32_t v, int depth)
{
    if (depth == 16)
        return static_cast<uint8_t>(v >> 8);
    // A small depth is scaled to 0..255: at 2 bits, 1 becomes 85 and 3 becomes 255.
    return static_cast<uint8_t>(v * 255 / ((1u << depth) - 1));
}

struct PngCase {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    bool trns;
};

// tRNS appears only with grey, RGB and indexed types, since types 4 and 6 carry their own alpha.
const PngCase kPngCases[] = {
    {"grey1", 0, 1, false, false},
    {"grey2_trns", 0, 2, false, true},
    {"grey4_interlaced", 0, 4, true, false},
    {"grey8_trns", 0, 8, false, true},
    {"grey16", 0, 16, false, false},
    {"rgb8", 2, 8, false, false},
    {"rgb8_trns_interlaced", 2, 8, true, true},
    {"rgb16_interlaced", 2, 16, true, false},
    {"rgb16_trns", 2, 16, false, true},
    {"indexed1", 3, 1, false, false},
    {"indexed2_trns", 3, 2, false, true},
    {"indexed4_interlaced_trns", 3, 4, true, true},
    {"indexed8", 3, 8, false, false},
    {"indexed8_interlaced", 3, 8, true, false},
    {"grey_alpha8", 4, 8, false, false},
    {"grey_alpha16_interlaced", 4, 16, true, false},
    {"rgba8", 6, 8, false, false},
    {"rgba8_interlaced", 6, 8, true, false},
    {"rgba16", 6, 16, false, false},
};

class PngRead : public testing::TestWithParam<PngCase> {};

// The palette of an indexed case: entry i is (i * 3, 255 - i, i * 7), and
// with tRNS the first entries get alpha 17 * i (fewer than the entries).
Rgba paletteEntry(uint32_t i, bool trns, uint32_t trnsEntries)
{
    // Entries covered by tRNS get alpha 17 * i; the rest stay 255, as a reader must treat entries
    // past a short tRNS.
    const uint8_t alpha = trns && i < trnsEntries ? static_cast<uint8_t>(17 * i) : 255;
    return Rgba{static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), alpha};
}

TEST_P(PngRead, GivesEachPixelsColour)
{
    const PngCase& c = GetParam();
    pngmaker::Shape shape;
    shape.width = kWidth;
    shape.height = kHeight;
    shape.colourType = c.colourType;
    shape.depth = c.depth;
    shape.interlaced = c.interlaced;
    // Used only by indexed cases (depth 8 or less). There every index sampleAt gives, which is
    // taken mod 2^depth, has an entry.
    const uint32_t entries = 1u << c.depth;
    // Keeps tRNS shorter than the palette: 1 entry at 1 bit, 2 at 2 bits, 14 at 4 bits, 254 at 8
    // bits.
    const uint32_t trnsEntries = entries > 2 ? entries - 2 : 1;
    // The transparent grey or RGB: the colour of pixel (1, 0).
    const uint32_t key[3] = {sampleAt(1, 0, 0, c.depth), sampleAt(1, 0, 1, c.depth), sampleAt(1, 0, 2, c.depth)};
    if (c.colourType == 3) {
        for (uint32_t i = 0; i < entries; ++i) {
            const Rgba e = paletteEntry(i, false, 0);
            shape.plte.insert(shape.plte.end(), {e.r, e.g, e.b});
        }
        for (uint32_t i = 0; c.trns && i < trnsEntries; ++i)
            shape.trns.push_back(paletteEntry(i, true, trnsEntries).a);
    } else if (c.trns) {
        // A grey tRNS is one big-endian 16-bit sample and an RGB one is three, each at the
        // picture's own depth.
        const int samples = c.colourType == 0 ? 1 : 3;
        for (int s = 0; s < samples; ++s) {
            shape.trns.push_back(static_cast<uint8_t>(key[s] >> 8));
            shape.trns.push_back(static_cast<uint8_t>(key[s]));
        }
    }
    const Bytes png = pngmaker::make(shape, [&](uint32_t x, uint32_t y, int ch) { return sampleAt(x, y, ch, c.depth); });

    Picture picture;
    std::string reason;
    ASSERT_TRUE(ReadPicture(png.data(), png.size(), picture, reason)) << reason;
    ASSERT_EQ(picture.width, static_cast<int32_t>(kWidth));
    ASSERT_EQ(picture.height, static_cast<int32_t>(kHeight));
    // No extra chunk was written, so none may be reported.
    EXPECT_FALSE(picture.hasChunk);
    ASSERT_EQ(picture.indexed, c.colourType == 3);
    if (picture.indexed) {
        ASSERT_EQ(picture.palette.size(), entries) << "the PLTE whole, in its order";
        for (uint32_t i = 0; i < entries; ++i) {
            const Rgba want = paletteEntry(i, c.trns, trnsEntries);
            const Rgba got = picture.palette[i];
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << "entry " << i;
        }
    }
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kWidth + x;
            uint32_t s[4];
            for (int ch = 0; ch < 4; ++ch)
                s[ch] = sampleAt(x, y, ch, c.depth);
            if (picture.indexed) {
                // An indexed pixel's index is its single sample, compared before any palette
                // lookup.
                ASSERT_EQ(picture.indices[i], s[0]) << x << "," << y;
                continue;
            }
            Rgba want;
            switch (c.colourType) {
            case 0:
            case 4: {
                const uint8_t g = eightBits(s[0], c.depth);
                want = Rgba{g, g, g, c.colourType == 4 ? eightBits(s[1], c.depth) : uint8_t{255}};
                // The key is matched on the raw sample at full depth, not on the 8-bit value, so
                // two 16-bit greys sharing a high byte stay apart.
                if (c.trns && s[0] == key[0])
                    want.a = 0;
                break;
            }
            default:
                want = Rgba{eightBits(s[0], c.depth), eightBits(s[1], c.depth), eightBits(s[2], c.depth),
                            c.colourType == 6 ? eightBits(s[3], c.depth) : uint8_t{255}};
                if (c.trns && s[0] == key[0] && s[1] == key[1] && s[2] == key[2])
                    want.a = 0;
                break;
            }
            const Rgba got = picture.colourAt(i);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " "
                << int(got.a) << " want " << int(want.r) << " " << int(want.g) << " " << int(want.b) << " "
                << int(want.a);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngRead, testing::ValuesIn(kPngCases), CaseName());

// A 2 x 2 8-bit RGB PNG; the given chunks go between IHDR and IDAT.
Bytes smallRgb(std::vector<std::pair<std::string, Bytes>> chunks = {})
{
    pngmaker::Shape shape;
    shape.width = 2;
    shape.height = 2;
    shape.chunks = std::move(chunks);
    return pngmaker::make(shape, [](uint32_t x, uint32_t y, int c) { return x * 100 + y * 10 + static_cast<uint32_t>(c); });
}

TEST(PngChunk, IsKeptWhenItsCrcIsRight)
{
    const Bytes data = {1, 2, 3, 4, 5};
    Bytes png = smallRgb({{kTimChunkType, data}});
    Picture picture;
    std::string reason;
    ASSERT_TRUE(ReadPicture(png.data(), png.size(), picture, reason)) << reason;
    EXPECT_TRUE(picture.hasChunk);
    EXPECT_EQ(picture.chunk, data);

    // The chunk's last CRC byte: the chunk goes, the picture stays.
    const size_t crcAt = 8 + 25 + 8 + data.size() + 3;
    // 8 signature bytes, 25 for the IHDR chunk, 8 for this chunk's length and type, 5 data bytes
    // and 3 more give 49, the last of its four CRC bytes.
    png[crcAt] ^= 1;
    // The same picture object is read into again, so hasChunk has to be cleared by the reader and
    // not left from the first read.
    ASSERT_TRUE(ReadPicture(png.data(), png.size(), picture, reason)) << reason;
    EXPECT_FALSE(picture.hasChunk);
}

struct BadPngCase {
    const char* name;
    Bytes file;
};

std::vector<BadPngCase> badPngCases()
{
    const Bytes good = smallRgb();
    Bytes badCrc = good;
    // 8 signature bytes, then IHDR's length and type (8) and its 13 data bytes, reach the first
    // byte of IHDR's CRC.
    badCrc[8 + 8 + 13] ^= 0xFF; // IHDR's CRC
    // The palette has two entries while the pixels' indices run 0 to 3, so the last two pixels
    // have no entry.
    pngmaker::Shape indexed;
    indexed.width = 4;
    indexed.height = 1;
    indexed.colourType = 3;
    indexed.plte = {1, 2, 3, 4, 5, 6};
    pngmaker::Shape huge;
    huge.width = 200000;
    return {
        {"signature_only", Bytes(good.begin(), good.begin() + 8)},
        {"cut_in_half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"header_crc", badCrc},
        {"index_beyond_palette", pngmaker::make(indexed, [](uint32_t x, uint32_t, int) { return x; })},
        {"wider_than_a_tim", pngmaker::make(huge, [](uint32_t, uint32_t, int) { return 0u; })},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"empty", {}},
    };
}

class PngRefused : public testing::TestWithParam<BadPngCase> {};

TEST_P(PngRefused, WithAReason)
{
    const Bytes& file = GetParam().file;
    Picture picture;
    std::string reason;
    // The empty case passes a null pointer with size 0.
    EXPECT_FALSE(ReadPicture(file.empty() ? nullptr : file.data(), file.size(), picture, reason));
    // Only that some reason is given is checked, not its wording.
    EXPECT_NE(reason, "");
}

INSTANTIATE_TEST_SUITE_P(Files, PngRefused, testing::ValuesIn(badPngCases()), CaseName());

} // namespace
