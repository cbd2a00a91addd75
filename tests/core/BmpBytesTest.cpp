// BmpBytes: the BMP file handed to a writer a band of rows at a time gives
// the very bytes MakeBitmap builds whole, whichever way it is asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "BmpImage.h"
#include "Kuvro.h"
#include "TimCheck.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

struct BandCase {
    const char* name;
    Bytes tim;
    int32_t palette;
};

// Colour words that differ from row to row and along each row.
std::vector<uint16_t> words(size_t n)
{
    std::vector<uint16_t> w(n);
    for (size_t i = 0; i < n; ++i)
        w[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return w;
}

Bytes picture16(int16_t w, int16_t h)
{
    return tim16(w, h, words(static_cast<size_t>(w) * static_cast<size_t>(h)));
}

Bytes pictureIndexed(uint32_t flags, int entries, int palettes, int16_t w, int16_t h)
{
    std::vector<uint16_t> clut;
    for (int p = 0; p < palettes; ++p) {
        const std::vector<uint16_t> ramp = rampClut(entries);
        for (uint16_t word : ramp)
            clut.push_back(static_cast<uint16_t>(word ^ (p * 0x0421)));
    }
    return timIndexed(flags, clut, w, h, sequence(2 * static_cast<size_t>(w) * static_cast<size_t>(h), 7));
}

// Pictures of one band and of several, with rows cut by band borders:
// 1500 rows of 3000 bytes make three bands.
const BandCase kBandCases[] = {
    {"SixteenBitThreeBands", picture16(1000, 1500), 0},
    {"SixteenBitOddWidthPadded", picture16(333, 97), 0},
    {"SixteenBitOneRow", picture16(5, 1), 0},
    {"SixteenBitNoRows", picture16(4, 0), 0},
    {"FourBitSecondPaletteTwoBands", pictureIndexed(8, 16, 3, 2001, 1000), 1},
    {"EightBitLastPalette", pictureIndexed(9, 256, 2, 999, 171), 1},
    {"EightBitOddRowBytes", pictureIndexed(9, 256, 1, 3, 5), 0},
};

class BmpBands : public testing::TestWithParam<BandCase> {
protected:
    void SetUp() override
    {
        const BandCase& c = GetParam();
        ASSERT_EQ(CheckTim(c.tim.data(), c.tim.size(), &layout), TIM_OK);
        ASSERT_EQ(decoder.LoadBytes(c.tim.data(), c.tim.size()), 0);
        ASSERT_EQ(decoder.MakeBitmap(c.palette), 0);
        whole.assign(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
        rows.emplace(c.tim.data(), layout);
    }

    // Every piece from offset on, as a writer takes them; each ends on a
    // multiple of band or at the end.
    static Bytes piecesFrom(BmpBytes& bmp, size_t offset, size_t* pieces = nullptr,
                            size_t band = BmpBytes::kBandBytes)
    {
        Bytes out;
        size_t count = 0;
        for (; offset < bmp.size(); offset += count) {
            const uint8_t* bytes = bmp.piece(offset, count);
            EXPECT_GE(count, 1u);
            EXPECT_LE(count, bmp.size() - offset);
            EXPECT_TRUE((offset + count) % band == 0 || offset + count == bmp.size()) << offset;
            out.insert(out.end(), bytes, bytes + count);
            if (pieces != nullptr)
                ++*pieces;
        }
        return out;
    }

    // Rows read from the TIM in memory.
    BmpBytes bytesOf(size_t band = BmpBytes::kBandBytes)
    {
        return BmpBytes(GetParam().tim.data(), layout, GetParam().palette, *rows, band);
    }

    TimLayout layout;
    CKuvro decoder;
    Bytes whole;
    std::optional<TimRowsInMemory> rows;
};

TEST_P(BmpBands, PiecesMakeTheWholeBitmap)
{
    BmpBytes bmp = bytesOf();
    ASSERT_EQ(bmp.size(), whole.size());
    size_t pieces = 0;
    EXPECT_EQ(piecesFrom(bmp, 0, &pieces), whole);
    EXPECT_EQ(pieces, (whole.size() + BmpBytes::kBandBytes - 1) / BmpBytes::kBandBytes);
}

// Bands smaller than a row, than the headers, and of odd sizes cut rows
// and headers anywhere.
TEST_P(BmpBands, AnyBandSizeGivesTheSameBytes)
{
    for (size_t band : {size_t{1}, size_t{53}, size_t{1000}, size_t{4093}, size_t{65536}}) {
        if (whole.size() / band > 5000)
            continue; // a row made per byte or so: slow, and the small pictures show it
        BmpBytes bmp = bytesOf(band);
        EXPECT_EQ(piecesFrom(bmp, 0, nullptr, band), whole) << "bands of " << band;
    }
}

// A writer that tries another road starts over; a piece may also be asked
// for from inside a row.
TEST_P(BmpBands, StartsOverAndStartsAnywhere)
{
    BmpBytes bmp = bytesOf();
    const size_t middle = whole.size() / 2 + 1;
    EXPECT_EQ(piecesFrom(bmp, middle), Bytes(whole.begin() + static_cast<std::ptrdiff_t>(middle), whole.end()));
    EXPECT_EQ(piecesFrom(bmp, 0), whole);
    for (size_t offset : {size_t{1}, static_cast<size_t>(layout.pixelOffset) - 1, whole.size() - 1}) {
        size_t count = 0;
        const uint8_t* bytes = bmp.piece(offset, count);
        ASSERT_GE(count, 1u) << offset;
        EXPECT_TRUE(std::equal(bytes, bytes + count, whole.begin() + static_cast<std::ptrdiff_t>(offset))) << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpBands, testing::ValuesIn(kBandCases), CaseName());

} // namespace
