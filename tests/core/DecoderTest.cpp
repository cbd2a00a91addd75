/*
 * Tests CKuvro, which turns TIM files into BMP images in memory. The tests cover the exact header
 * and pixel bytes for the 16-bit, 4-bit and 8-bit kinds, and the colour conversion of each 15-bit
 * word. They also check how the palette and pixel block are located from the header fields, and
 * that a refused file leaves the previous image in place. Files are built with the fixture's TIM
 * writers and opened through a real file on disk, mostly via the Decoder fixture. Parameterised
 * suites repeat one check over named cases, with names supplied by CaseName.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DecoderFixture.h"
#include "Kuvro.h"
#include "PixelConvert.h"
#include "TempDir.h"
#include "TimCheck.h"
#include "TimFile.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

// Each int is cut to its low byte.
Bytes bytesOf(std::initializer_list<int> list)
{
    Bytes b;
    for (int v : list)
        b.push_back(static_cast<uint8_t>(v));
    return b;
}

} // namespace

// 10 pixels at 3 bytes each make a 30-byte row, padded to 32. So the file is 54 + 2 × 32 = 118
// (0x76) bytes, with the pixels at 54 (0x36). The info header reads: size 40, width 10, height 2,
// one plane, 24 bits.
TEST_F(Decoder, SixteenBitGoldenImage)
{
    std::vector<uint16_t> words;
    for (int i = 0; i < 20; ++i)
        words.push_back(static_cast<uint16_t>(i < 10 ? 0x001F : 0x7C00)); // red row, blue row
    ASSERT_EQ(open(tim16(10, 2, words)), 0);
    const Bytes bmp = image();
    ASSERT_EQ(bmp.size(), 118u);
    EXPECT_EQ(Bytes(bmp.begin(), bmp.begin() + 14),
              bytesOf({0x42, 0x4D, 0x76, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}));
    EXPECT_EQ(Bytes(bmp.begin() + 14, bmp.begin() + 30),
              bytesOf({0x28, 0, 0, 0, 0x0A, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0, 0x18, 0}));
    // Compression, image size, resolutions and colour counts are all zero.
    EXPECT_EQ(Bytes(bmp.begin() + 30, bmp.begin() + 54), Bytes(24, 0));
    // The file's first (red) row is stored last, at 86..115; the blue row at 54..83.
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(Bytes(bmp.begin() + 86 + 3 * x, bmp.begin() + 89 + 3 * x), bytesOf({0, 0, 0xF8})) << x;
        EXPECT_EQ(Bytes(bmp.begin() + 54 + 3 * x, bmp.begin() + 57 + 3 * x), bytesOf({0xF8, 0, 0})) << x;
    }
    // Two padding bytes close each 30-byte row.
    for (int pad : {84, 85, 116, 117})
        EXPECT_EQ(bmp[pad], 0) << pad;
    EXPECT_EQ(decoder.Width, 10);
    EXPECT_EQ(decoder.Height, 2);
    // BitmapInfo points just past the 14-byte file header.
    EXPECT_EQ(decoder.BitmapInfo, decoder.Bitmap + 14);
}

// width is the BMP width in pixels, not the TIM width in 16-bit words.
struct SizeCase {
    const char* name;
    Bytes tim;
    int32_t width, height, size, pixelOffset, bitCount;
};

class DecoderSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(DecoderSizes, HeadersDescribeTheImage)
{
    const SizeCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "s.tim", c.tim);
    CKuvro d;
    ASSERT_EQ(d.Open((dir / "s.tim").c_str()), 0);
    EXPECT_EQ(d.BitmapSize, c.size);
    EXPECT_EQ(d.Width, c.width);
    EXPECT_EQ(d.Height, c.height);
    EXPECT_EQ(get32(d.Bitmap + 2), static_cast<uint32_t>(c.size));
    EXPECT_EQ(get32(d.Bitmap + 10), static_cast<uint32_t>(c.pixelOffset));
    EXPECT_EQ(get32(d.Bitmap + 18), static_cast<uint32_t>(c.width));
    EXPECT_EQ(get32(d.Bitmap + 22), static_cast<uint32_t>(c.height));
    EXPECT_EQ(d.Bitmap[28], c.bitCount);
    EXPECT_EQ(get32(d.Bitmap + 34), 0u); // biSizeImage
}

// Worked sizes: for 4-bit, W = 3 words gives 12 pixels; rows of 6 bytes pad to 8, the pixels start
// at 54 + 16 × 4 = 118, and 118 + 4 × 8 = 150. For 8-bit, W = 5 gives 10 pixels; rows of 10 bytes
// pad to 12, 1078 = 54 + 256 × 4, and 1078 + 3 × 12 = 1114. With a height of 0 there are only
// headers.
INSTANTIATE_TEST_SUITE_P(Kinds, DecoderSizes, testing::Values(
    SizeCase{"w1h1_16bit", tim16(1, 1, {0x7FFF}), 1, 1, 58, 54, 24},
    SizeCase{"w3h4_4bit", timIndexed(8, rampClut(16), 3, 4, sequence(24)), 12, 4, 150, 118, 4},
    SizeCase{"w5h3_8bit", timIndexed(9, rampClut(256), 5, 3, sequence(30)), 10, 3, 1114, 1078, 8},
    SizeCase{"h0_16bit", tim16(4, 0, {}), 4, 0, 54, 54, 24},
    SizeCase{"h0_4bit", timIndexed(8, rampClut(16), 1, 0, {}), 4, 0, 118, 118, 4},
    SizeCase{"h0_8bit", timIndexed(9, rampClut(256), 1, 0, {}), 2, 0, 1078, 1078, 8},
    SizeCase{"w2_16bit_stride8", tim16(2, 1, {1, 2}), 2, 1, 62, 54, 24},
    SizeCase{"trailing_bytes_ignored", [] { Bytes b = tim16(1, 1, {0}); b.resize(b.size() + 7, 0xEE); return b; }(),
             1, 1, 58, 54, 24}),
    CaseName());

struct ColourCase {
    const char* name;
    uint16_t word;
    uint8_t blue, green, red;
};

class ColourWords : public testing::TestWithParam<ColourCase> {};

// Each five-bit channel is shifted left by three and bit 15 is dropped. For 0x1234: red = 0x14 →
// 0xA0, green = (0x1234 >> 5) & 31 = 17 → 0x88, blue = 0x1234 >> 10 = 4 → 0x20.
TEST_P(ColourWords, BecomeEightTimesTheirChannels)
{
    const ColourCase& c = GetParam();
    const uint8_t source[2] = {static_cast<uint8_t>(c.word), static_cast<uint8_t>(c.word >> 8)};
    // The output is prefilled with 1 so that any byte the conversion leaves unwritten shows up.
    uint8_t pixel[3] = {1, 1, 1};
    Convert15To24(source, pixel, 1);
    EXPECT_EQ(Bytes(pixel, pixel + 3), bytesOf({c.blue, c.green, c.red}));
    uint8_t entry[4] = {1, 1, 1, 1};
    ConvertClut(source, entry, 1);
    EXPECT_EQ(Bytes(entry, entry + 4), bytesOf({c.blue, c.green, c.red, 0}));

    // The same word through a whole file, in every place of a wide row, so a
    // vectorised loop and its scalar tail both see it.
    TempDir dir;
    // An odd width of 37 leaves a remainder after any whole vector steps.
    writeFile(dir / "c.tim", tim16(37, 1, std::vector<uint16_t>(37, c.word)));
    CKuvro d;
    ASSERT_EQ(d.Open((dir / "c.tim").c_str()), 0);
    for (int x = 0; x < 37; ++x)
        EXPECT_EQ(Bytes(d.Bitmap + 54 + 3 * x, d.Bitmap + 57 + 3 * x), bytesOf({c.blue, c.green, c.red})) << x;
}

INSTANTIATE_TEST_SUITE_P(Words, ColourWords, testing::Values(
    ColourCase{"White_0x7FFF", 0x7FFF, 0xF8, 0xF8, 0xF8},
    ColourCase{"Red_0x001F", 0x001F, 0x00, 0x00, 0xF8},
    ColourCase{"Green_0x03E0", 0x03E0, 0x00, 0xF8, 0x00},
    ColourCase{"Blue_0x7C00", 0x7C00, 0xF8, 0x00, 0x00},
    ColourCase{"LowestStep_0x0421", 0x0421, 0x08, 0x08, 0x08},
    ColourCase{"MaskBitBlack_0x8000", 0x8000, 0x00, 0x00, 0x00},
    ColourCase{"MaskBitWhite_0xFFFF", 0xFFFF, 0xF8, 0xF8, 0xF8},
    ColourCase{"Mixed_0x1234", 0x1234, 0x20, 0x88, 0xA0}),
    CaseName());

TEST(CopySwappedNibbles, ExchangesHalvesOfEveryByteInPlace)
{
    Bytes b = {0x21, 0x00, 0xFF, 0xA5, 0x0F, 0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF1, 0x23, 0x45, 0x67, 0x89};
    Bytes expected;
    for (uint8_t v : b)
        expected.push_back(static_cast<uint8_t>((v << 4) | (v >> 4)));
    // Source and destination are the same buffer, so the swap must work in place.
    CopySwappedNibbles(b.data(), b.data(), static_cast<int32_t>(b.size()));
    EXPECT_EQ(b, expected);
    EXPECT_EQ(b[0], 0x12);
}

// A TIM byte holds its first pixel in the low nibble, while a BMP holds it in the high one. So
// each byte is swapped, each 2-byte row is padded to 4, and the last row, A9 CB, is stored first
// as 9A BC.
TEST_F(Decoder, FourBitRowsAreSwappedAndStoredBottomUp)
{
    // W = 1: two bytes, four pixels a row. Rows: 21 43 / 65 87 / A9 CB.
    ASSERT_EQ(open(timIndexed(8, rampClut(16), 1, 3, bytesOf({0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB}))), 0);
    const uint8_t* pixels = decoder.Bitmap + 118;
    EXPECT_EQ(Bytes(pixels, pixels + 12), bytesOf({0x9A, 0xBC, 0, 0, 0x56, 0x78, 0, 0, 0x12, 0x34, 0, 0}));
}

TEST_F(Decoder, EightBitRowsAreCopiedBottomUp)
{
    // An 8-bit byte is one pixel, so the bytes are copied unchanged and only the row order and
    // padding differ.
    ASSERT_EQ(open(timIndexed(9, rampClut(256), 1, 2, bytesOf({1, 2, 3, 4}))), 0);
    EXPECT_EQ(Bytes(decoder.Bitmap + 1078, decoder.Bitmap + 1086), bytesOf({3, 4, 0, 0, 1, 2, 0, 0}));
}

// The palette begins at 20, past the 8-byte file header and the 12-byte CLUT header, so the second
// palette of white words is never read.
TEST_F(Decoder, PaletteComesFromTheFirstWordsAfterOffset20)
{
    // A 4-bit file with two 16-colour palettes shows the first one only.
    std::vector<uint16_t> two = rampClut(16);
    for (int i = 0; i < 16; ++i)
        two.push_back(0x7FFF);
    ASSERT_EQ(open(timIndexed(8, two, 1, 1, bytesOf({0, 0}))), 0);
    for (int n = 0; n < 16; ++n) {
        uint8_t expected[4];
        const uint8_t word[2] = {static_cast<uint8_t>(two[n]), static_cast<uint8_t>(two[n] >> 8)};
        ConvertClut(word, expected, 1);
        EXPECT_EQ(Bytes(decoder.Bitmap + 54 + 4 * n, decoder.Bitmap + 58 + 4 * n), Bytes(expected, expected + 4)) << n;
    }
}

// 256 entries need 512 bytes from 20, up to 532, but this CLUT block ends at 20 + 12 + 32 = 52.
// That is well within the 64 + 960 bytes of the file.
TEST_F(Decoder, EightBitPaletteReadsPastAShortClut)
{
    // Only 16 entries in the CLUT block: the other 240 palette entries are
    // made from whatever words follow offset 52 (pixel header and pixels).
    const Bytes tim = timIndexed(9, rampClut(16), 240, 2, sequence(960, 7));
    ASSERT_EQ(open(tim), 0);
    for (int n = 0; n < 256; ++n) {
        uint8_t expected[4];
        ConvertClut(tim.data() + 20 + 2 * n, expected, 1);
        EXPECT_EQ(Bytes(decoder.Bitmap + 54 + 4 * n, decoder.Bitmap + 58 + 4 * n), Bytes(expected, expected + 4)) << n;
    }
}

TEST_F(Decoder, PixelBlockIsFoundByTheClutLengthAlone)
{
    struct {
        const char* name;
        int64_t clutLength;
    } cases[] = {
        {"honest", -1},
        {"length 44 with CLUT height 2", 44},
        {"odd length 45", 45},
        {"odd length 53", 53},
    };
    for (const auto& c : cases) {
        // 4-bit kind: the 16 palette words, then padding up to the declared
        // length, then the pixel block at 8 + length.
        const std::vector<uint16_t> clut = rampClut(16);
        Bytes tim = timIndexed(8, clut, 1, 1, {});
        // The pixel block sits at 8 plus the CLUT length field at offset 8. For the honest case
        // that is 8 + 12 + 32 = 52.
        const size_t pixelBlock = c.clutLength < 0 ? 52 : 8 + static_cast<size_t>(c.clutLength);
        // Bytes between the palette and a longer declared length are filled with 0x55.
        tim.resize(pixelBlock, 0x55);
        // The block length is 14: a 12-byte header plus two pixel bytes.
        put32(tim, 14);
        put16(tim, 0);
        put16(tim, 0);
        put16(tim, 1); // W
        put16(tim, 1); // H
        tim.push_back(0x21);
        tim.push_back(0x43);
        if (c.clutLength >= 0) {
            // Only the low byte is written, which is enough since every length here is below 256.
            tim[8] = static_cast<uint8_t>(c.clutLength);
            tim[18] = 2; // CLUT height, ignored
        }
        ASSERT_EQ(open(tim), 0) << c.name;
        EXPECT_EQ(decoder.Width, 4) << c.name;
        // The two pixel bytes 0x21 0x43 come out nibble-swapped.
        EXPECT_EQ(Bytes(decoder.Bitmap + 118, decoder.Bitmap + 120), bytesOf({0x12, 0x34})) << c.name;
    }
}

// Flags 9 is the 8-bit kind. The pixel header fields sit at 8 (length), 12, 14, 16 (W) and 18 (H),
// so 16 words give 32 pixels. The palette still needs bytes up to 532, which the 532 extra bytes
// cover.
TEST_F(Decoder, ClutLengthZeroOverlapsTheBlocksAndIsRead)
{
    // The pixel block header starts at 8, so W and H are the CLUT's own
    // width and height fields (16 and 18): here W = 16, H = 1.
    Bytes tim;
    put32(tim, 0x10);
    put32(tim, 9);
    put32(tim, 0);  // CLUT length
    put16(tim, 0);
    put16(tim, 0);
    put16(tim, 16); // W of the overlapping pixel block
    put16(tim, 1);  // H
    const Bytes rest = sequence(532);
    tim.insert(tim.end(), rest.begin(), rest.end());
    ASSERT_EQ(open(tim), 0);
    EXPECT_EQ(decoder.Width, 32);
    EXPECT_EQ(decoder.Height, 1);
    // Pixel rows start at 20, the same bytes as the palette words.
    EXPECT_EQ(Bytes(decoder.Bitmap + 1078, decoder.Bitmap + 1110), Bytes(tim.begin() + 20, tim.begin() + 52));
}

// Bytes 8 and 9 are the pixel block's length in a 16-bit file; the size still comes out as 58.
TEST_F(Decoder, WrongPixelBlockLengthIsIgnored)
{
    Bytes tim = tim16(1, 1, {0x7FFF});
    tim[8] = 0xFF;
    tim[9] = 0xFF;
    ASSERT_EQ(open(tim), 0);
    EXPECT_EQ(decoder.BitmapSize, 58);
}

struct RefusalCase {
    const char* name;
    Bytes tim;
    TimStatus status;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

// Each refused file returns 1 and leaves the earlier kGood8 image in place: the same buffer, bytes
// and dimensions.
TEST_P(Refusals, GiveOneAndKeepThePreviousImage)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(CheckTim(c.tim.data(), c.tim.size(), nullptr), c.status);

    TempDir dir;
    CKuvro d;
    writeFile(dir / "good.tim", kGood8);
    ASSERT_EQ(d.Open((dir / "good.tim").c_str()), 0);
    const Bytes before(d.Bitmap, d.Bitmap + d.BitmapSize);
    uint8_t* const bitmap = d.Bitmap;

    writeFile(dir / "bad.tim", c.tim);
    EXPECT_EQ(d.Open((dir / "bad.tim").c_str()), 1);
    EXPECT_EQ(d.Bitmap, bitmap);
    EXPECT_EQ(d.BitmapInfo, bitmap + 14);
    ASSERT_EQ(d.BitmapSize, static_cast<int32_t>(before.size()));
    EXPECT_EQ(Bytes(d.Bitmap, d.Bitmap + d.BitmapSize), before);
    // kGood8 has W = 1 word, which is 2 pixels, and H = 2.
    EXPECT_EQ(d.Width, 2);
    EXPECT_EQ(d.Height, 2);
}

// Checked from its first bytes only, as a file read a band at a time is,
// each refusal is the same; TimFile leaves such a file to the decoder.
TEST_P(Refusals, SameFromTheHeadAndLeftToTheDecoder)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(CheckTimFromHead(c.tim), c.status);
    TempDir dir;
    writeFile(dir / "bad.tim", c.tim);
    TimFile file;
    EXPECT_FALSE(file.Open((dir / "bad.tim").c_str()));
}

// Offsets used: 0 and 1 are the id and version, 4 the flags and 8 the CLUT length. The 16-bit W
// and H are at 16 and 18. The 4-bit pixel header is at 52, and the 8-bit one at 532 = 8 + 12 +
// 512. 0xFFFFFFF8 + 8 wraps to 0 in 32 bits and is still refused. A height of 0x7FFF in the 4-bit
// file asks for pixels past the end.
INSTANTIATE_TEST_SUITE_P(Files, Refusals, testing::Values(
    RefusalCase{"version_byte_1", withByte(kGood16, 1, 1), TIM_NOT_TIM},
    RefusalCase{"id_word_0x11", withByte(kGood16, 0, 0x11), TIM_NOT_TIM},
    RefusalCase{"empty", {}, TIM_NOT_TIM},
    RefusalCase{"three_bytes", cut(kGood16, 3), TIM_NOT_TIM},
    RefusalCase{"seven_bytes", cut(kGood16, 7), TIM_TRUNCATED_HEADER},
    RefusalCase{"flags_0", withWord(kGood4, 4, 0), TIM_UNSUPPORTED_KIND},
    RefusalCase{"flags_1", withWord(kGood8, 4, 1), TIM_UNSUPPORTED_KIND},
    RefusalCase{"flags_3", withWord(kGood16, 4, 3), TIM_UNSUPPORTED_KIND},
    RefusalCase{"flags_10", withWord(kGood16, 4, 10), TIM_UNSUPPORTED_KIND},
    RefusalCase{"flags_0x108", withWord(kGood4, 4, 0x108), TIM_UNSUPPORTED_KIND},
    RefusalCase{"flags_high_bits", withWord(kGood8, 4, 0x0028F609), TIM_UNSUPPORTED_KIND},
    RefusalCase{"16bit_header_cut", cut(kGood16, 19), TIM_TRUNCATED_HEADER},
    RefusalCase{"16bit_pixels_one_byte_short", cut(kGood16, kGood16.size() - 1), TIM_TRUNCATED_PIXELS},
    RefusalCase{"clut_length_word_cut", cut(kGood4, 11), TIM_TRUNCATED_HEADER},
    RefusalCase{"4bit_palette_cut_at_51", cut(kGood4, 51), TIM_TRUNCATED_PALETTE},
    RefusalCase{"8bit_palette_cut_at_531", cut(kGood8, 531), TIM_TRUNCATED_PALETTE},
    RefusalCase{"4bit_pixels_one_byte_short", cut(kGood4, kGood4.size() - 1), TIM_TRUNCATED_PIXELS},
    RefusalCase{"8bit_pixel_header_cut", cut(kGood8, 532 + 11), TIM_TRUNCATED_HEADER},
    RefusalCase{"clut_length_past_end", withWord(kGood4, 8, 1000), TIM_TRUNCATED_HEADER},
    RefusalCase{"clut_length_wraps_32bit", withWord(kGood4, 8, 0xFFFFFFF8), TIM_TRUNCATED_HEADER},
    RefusalCase{"clut_length_negative", withWord(kGood8, 8, 0x80000000), TIM_TRUNCATED_HEADER},
    RefusalCase{"width_0", withByte(kGood16, 16, 0), TIM_BAD_WIDTH},
    RefusalCase{"width_negative", withByte(withByte(kGood16, 16, 0xFF), 17, 0xFF), TIM_BAD_WIDTH},
    RefusalCase{"height_negative", withByte(withByte(kGood16, 18, 0xFE), 19, 0xFF), TIM_BAD_HEIGHT},
    RefusalCase{"8bit_width_0", withByte(kGood8, 532 + 8, 0), TIM_BAD_WIDTH},
    RefusalCase{"4bit_height_huge", withByte(withByte(kGood4, 52 + 10, 0xFF), 52 + 11, 0x7F), TIM_TRUNCATED_PIXELS}),
    CaseName());

TEST_F(Decoder, MissingFileAfterASuccessKeepsTheImageAndTheFileData)
{
    ASSERT_EQ(open(kGood16), 0);
    uint8_t* const fileData = decoder.FileData;
    const Bytes before = image();
    // A missing file does not disturb the loaded data: State reads 0 and FileData and the image
    // are unchanged.
    EXPECT_EQ(decoder.Open((dir / "missing.tim").c_str()), 1);
    EXPECT_EQ(decoder.State, 0);
    EXPECT_EQ(decoder.FileData, fileData);
    EXPECT_EQ(image(), before);
    // A folder path is refused the same way.
    EXPECT_EQ(decoder.Open(dir.path().c_str()), 1); // a folder
    EXPECT_EQ(image(), before);
}

TEST_F(Decoder, RefusedContentStaysLoaded)
{
    // Flags 3 are read but refused: the content stays loaded with no bitmap, so MakeBitmap fails
    // too.
    ASSERT_EQ(open(withWord(kGood16, 4, 3)), 1);
    EXPECT_EQ(decoder.State, 1);
    EXPECT_EQ(decoder.Flags, 3u);
    EXPECT_NE(decoder.FileData, nullptr);
    EXPECT_EQ(decoder.Bitmap, nullptr);
    EXPECT_EQ(decoder.BitmapSize, 0);
    EXPECT_EQ(decoder.MakeBitmap(), 1);
}

TEST(DecoderState, NewDecoderHasNothing)
{
    CKuvro d;
    EXPECT_EQ(d.State, 0);
    EXPECT_EQ(d.FileData, nullptr);
    EXPECT_EQ(d.Bitmap, nullptr);
    EXPECT_EQ(d.MakeBitmap(), 1);
}

// Opening an 8-bit file in between must leave nothing behind that changes the 16-bit result.
TEST_F(Decoder, SameFileGivesTheSameBytesEveryTime)
{
    const Bytes tim = tim16(3, 5, std::vector<uint16_t>(15, 0x1234));
    ASSERT_EQ(open(tim), 0);
    const Bytes first = image();
    ASSERT_EQ(open(kGood8), 0);
    ASSERT_EQ(open(tim), 0);
    EXPECT_EQ(image(), first);
}
