// The bitmap of the component layer reading a BMP file image from a
// stream, as the main window hands it each picture: the same cases for
// every backend.

#include <string>

#include "CaseName.h"
#include "ViewerTest.h"

namespace {

using fixture::Bytes;
using fixture::put16;
using fixture::put32;

// A 24-bit BMP file image of width x height, every pixel white; a negative
// height gives top-down rows.
Bytes bmp24(int32_t width, int32_t height)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixels = stride * static_cast<uint32_t>(height < 0 ? -height : height);
    Bytes b{'B', 'M'};
    put32(b, 54 + pixels);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, 24);
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    b.resize(b.size() + pixels, 0xFF);
    return b;
}

void load(TBitmap& bitmap, const Bytes& bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.Seek(0, soFromBeginning);
    bitmap.LoadFromStream(&stream);
}

struct LoadCase {
    const char* name;
    Bytes bytes;
    bool throws;
    int width;
    int height;
};

class BitmapLoad : public testing::TestWithParam<LoadCase> {};

} // namespace

TEST_P(BitmapLoad, ReadsTheFileImageFromTheStream)
{
    const LoadCase& c = GetParam();
    TBitmap bitmap;
    if (c.throws) {
        EXPECT_THROW(load(bitmap, c.bytes), EInvalidGraphic);
        return;
    }
    EXPECT_NO_THROW(load(bitmap, c.bytes));
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
    EXPECT_EQ(bitmap.Empty(), c.width == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapLoad,
                         testing::Values(LoadCase{"Regular", bmp24(3, 2), false, 3, 2},
                                         LoadCase{"TopDown", bmp24(3, -2), false, 3, 2},
                                         LoadCase{"ZeroWidthIsEmpty", bmp24(0, 2), false, 0, 0},
                                         LoadCase{"ZeroHeightIsEmpty", bmp24(3, 0), false, 0, 0},
                                         LoadCase{"RowsCutShort", fixture::cut(bmp24(3, 2), 60), true, 0, 0},
                                         LoadCase{"NotABitmap", Bytes(60, 0x41), true, 0, 0}),
    CaseName());

// 5800 x 5800 pixels are about 134 MB as 32-bit pixels, above the limit
// some toolkits' own readers keep by default.
TEST(BitmapLoadLarge, LargePictureLoads)
{
    TBitmap bitmap;
    EXPECT_NO_THROW(load(bitmap, bmp24(5800, 5800)));
    EXPECT_EQ(bitmap.Width(), 5800);
    EXPECT_EQ(bitmap.Height(), 5800);
}
