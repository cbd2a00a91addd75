// The bitmap's own reader of BMP file images: the three layouts, odd
// widths, both row orders, empty pictures and the images it refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/resource.h>

#include <QImage>

#include "CaseName.h"
#include "BmpFixture.h"
#include "QtAccess.h"
#include "Streams.h"
#include "TimFixture.h"

namespace {

using fixture::BmpShape;
using fixture::Bytes;
using fixture::expectedAt;
using fixture::makeBmp;

// Writes v little-endian, the byte order of BMP header fields. set16 does the same for two bytes.
void set32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void set16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Loads bytes into bitmap through a memory stream, as the viewer does.
void load(TBitmap& bitmap, const Bytes& bytes)
{
    TMemoryStream stream;
    stream.SetPointer(bytes.data(), static_cast<int32_t>(bytes.size()));
    bitmap.LoadFromStream(&stream);
}

enum class Outcome { Shown, Empty, Refused };

// One table row: the shape to build, an optional change to its bytes and the result expected.
struct LoaderCase {
    const char* name;
    BmpShape shape;
    std::function<void(Bytes&)> damage;  // nullptr: the image as made
    Outcome outcome;
};

class BitmapLoader : public testing::TestWithParam<LoaderCase> {};

} // namespace

TEST_P(BitmapLoader, ShowsEachPixelOrRefusesTheImage)
{
    const LoaderCase& c = GetParam();
    Bytes bytes = makeBmp(c.shape);
    if (c.damage)
        c.damage(bytes);

    // A picture on show first: a refusal must leave it.
    TBitmap bitmap;
    // The 2 by 3 picture loaded first is what a refused image must leave in place.
    load(bitmap, makeBmp({24, 2, 3}));
    switch (c.outcome) {
    case Outcome::Refused:
        EXPECT_THROW(load(bitmap, bytes), EInvalidGraphic);
        EXPECT_EQ(bitmap.Width(), 2);
        EXPECT_EQ(bitmap.Height(), 3);
        return;
    case Outcome::Empty:
        EXPECT_NO_THROW(load(bitmap, bytes));
        EXPECT_TRUE(bitmap.Empty());
        return;
    case Outcome::Shown:
        break;
    }
    ASSERT_NO_THROW(load(bitmap, bytes));
    // A negative height marks rows stored top-down; the picture's height is its absolute value, so
    // -4 gives 4 rows.
    const int height = c.shape.height < 0 ? -c.shape.height : c.shape.height;
    ASSERT_EQ(bitmap.Width(), c.shape.width);
    ASSERT_EQ(bitmap.Height(), height);
    // Every pixel is compared with expectedAt for the same shape, row by row.
    const QImage& image = QtImageOf(&bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < c.shape.width; ++x)
            ASSERT_EQ(image.pixel(x, y), expectedAt(c.shape, x, y)) << "pixel " << x << ", " << y;
}

// The layouts cover 24, 8 and 4 bits, widths whose rows need padding to 4 bytes, a top-down image
// and zero sizes. For example, 5 pixels at 24 bits fill 15 bytes, padded to 16. Zero sizes load as
// empty without an exception.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BitmapLoader,
    testing::Values(
        LoaderCase{"Direct24", {24, 4, 3}, nullptr, Outcome::Shown},
        LoaderCase{"Direct24OddWidth", {24, 5, 3}, nullptr, Outcome::Shown},
        LoaderCase{"Direct24TopDown", {24, 3, -4}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed8", {8, 8, 2}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed8OddWidth", {8, 7, 3}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed8FewColours", {8, 6, 2, 5}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed4", {4, 8, 2}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed4OddWidth", {4, 7, 3}, nullptr, Outcome::Shown},
        LoaderCase{"Indexed4OnePixel", {4, 1, 1}, nullptr, Outcome::Shown},
        LoaderCase{"ZeroWidth", {24, 0, 3}, nullptr, Outcome::Empty},
        LoaderCase{"ZeroHeight", {8, 3, 0}, nullptr, Outcome::Empty}),
    CaseName());

// Each damage changes one header field at its BMP offset: 10 is the pixel offset, 14 the info
// header size, 18 the width, 22 the height, 26 the planes, 28 the bits per pixel, 30 the
// compression and 46 the colours used. At width 9, a 24-bit row needs 27 bytes padded to 28, so
// two rows claim 56 bytes where 24 are present.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BitmapLoader,
    testing::Values(
        LoaderCase{"NotBM", {24, 2, 2}, [](Bytes& b) { b[1] = 'X'; }, Outcome::Refused},
        LoaderCase{"HeadersCut", {24, 2, 2}, [](Bytes& b) { b.resize(40); }, Outcome::Refused},
        LoaderCase{"LastRowCutShort", {24, 5, 3}, [](Bytes& b) { b.pop_back(); }, Outcome::Refused},
        LoaderCase{"Indexed4LastRowCutShort", {4, 7, 3}, [](Bytes& b) { b.resize(b.size() - 4); }, Outcome::Refused},
        LoaderCase{"HeightLiesAboveTheRows", {8, 4, 2}, [](Bytes& b) { set32(b, 22, 3); }, Outcome::Refused},
        LoaderCase{"WidthLiesAboveTheRows", {24, 4, 2}, [](Bytes& b) { set32(b, 18, 9); }, Outcome::Refused},
        LoaderCase{"PixelOffsetPastTheEnd", {24, 2, 2}, [](Bytes& b) { set32(b, 10, 0x7FFFFFF0); }, Outcome::Refused},
        LoaderCase{"PixelOffsetInsideThePalette", {8, 2, 2}, [](Bytes& b) { set32(b, 10, 60); }, Outcome::Refused},
        LoaderCase{"InfoHeaderSizePastTheEnd", {24, 2, 2}, [](Bytes& b) { set32(b, 14, 4000); }, Outcome::Refused},
        LoaderCase{"CoreHeader", {24, 2, 2}, [](Bytes& b) { set32(b, 14, 12); }, Outcome::Refused},
        LoaderCase{"MoreColoursThanIndices", {4, 2, 2}, [](Bytes& b) { set32(b, 46, 17); }, Outcome::Refused},
        LoaderCase{"NegativeWidth", {24, 2, 2}, [](Bytes& b) { set32(b, 18, 0xFFFFFFFE); }, Outcome::Refused},
        LoaderCase{"LowestHeight", {24, 2, 2}, [](Bytes& b) { set32(b, 22, 0x80000000); }, Outcome::Refused},
        LoaderCase{"HugeSizesOverflowNothing", {24, 2, 2},
                   [](Bytes& b) {
                       // With both sizes at 0x7FFFFFFF, a single 24-bit row already needs over 6
                       // GB, beyond 32 bits, and the image must still be refused rather than
                       // loaded.
                       set32(b, 18, 0x7FFFFFFF);
                       set32(b, 22, 0x7FFFFFFF);
                   },
                   Outcome::Refused},
        LoaderCase{"TwoPlanes", {24, 2, 2}, [](Bytes& b) { set16(b, 26, 2); }, Outcome::Refused},
        LoaderCase{"Compressed", {8, 2, 2}, [](Bytes& b) { set32(b, 30, 1); }, Outcome::Refused},
        LoaderCase{"SixteenBits", {24, 2, 2}, [](Bytes& b) { set16(b, 28, 16); }, Outcome::Refused},
        LoaderCase{"OneBit", {8, 2, 2}, [](Bytes& b) { set16(b, 28, 1); }, Outcome::Refused}),
    CaseName());

// A picture of the size and depth of the one held is written over the held
// one's pixels; a copy of the held image made before must keep its own.
TEST(BitmapLoaderReuse, CopyOfTheHeldPictureKeepsItsPixels)
{
    const BmpShape first{8, 5, 3};
    const BmpShape second{8, 5, 3, 7};  // same size and depth, other pixels
    TBitmap bitmap;
    load(bitmap, makeBmp(first));
    // QImage copies share their pixel data until one of them is written, so this copy sees any
    // change made to the held image's buffer without detaching.
    const QImage copy = QtImageOf(&bitmap);
    load(bitmap, makeBmp(second));
    const QImage& shown = QtImageOf(&bitmap);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(copy.pixel(x, y), expectedAt(first, x, y)) << "pixel " << x << ", " << y;
            ASSERT_EQ(shown.pixel(x, y), expectedAt(second, x, y)) << "pixel " << x << ", " << y;
        }
    }
}

namespace {

// GCC marks AddressSanitizer with __SANITIZE_ADDRESS__, and Clang marks it through __has_feature.
bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Lets the process map only about extra bytes more, for as long as it lives.
class AddressSpaceLimit {
public:
    // The limit is the process's current size plus extra bytes. The size is the first field of
    // /proc/self/statm, in pages, so 5000 pages of 4096 bytes plus 16 MiB gives about 36 MiB. If
    // the size cannot be read or setrlimit fails, ok() is false.
    explicit AddressSpaceLimit(size_t extra)
    {
        getrlimit(RLIMIT_AS, &saved_);
        FILE* status = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (status == nullptr || std::fscanf(status, "%lu", &pages) != 1)
            pages = 0;
        if (status != nullptr)
            std::fclose(status);
        // Only the soft limit is lowered; the hard limit is kept, so the destructor can raise the
        // soft limit back.
        rlimit limit = saved_;
        limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extra;
        ok_ = pages != 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    // Restores the limits read at construction, whether or not the new limit took effect.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

} // namespace

TEST(BitmapLoaderMemory, PictureBeyondTheMemoryLeftRaisesAndKeepsThePicture)
{
    // AddressSanitizer maps large shadow regions, which an address-space limit would break.
    if (underSanitizer())
        GTEST_SKIP() << "AddressSanitizer needs the whole address space";
    // 256 MiB of pixels, more than any block the process freed before could
    // hold; the rows are left black.
    Bytes large = makeBmp({8, 16, 16});
    // Width and height become 16384 at offsets 18 and 22. An 8-bit row of 16384 bytes needs no
    // padding.
    set32(large, 18, 16384);
    set32(large, 22, 16384);
    // Drops the 16 by 16 pixel bytes and appends 16384 × 16384 = 268,435,456 bytes, so the file is
    // complete and only memory can fail.
    large.resize(large.size() - 16 * 16 + size_t{16384} * 16384);
    TBitmap bitmap;
    load(bitmap, makeBmp({24, 2, 3}));
    {
        // 16 << 20 is 16 MiB, far below the 256 MiB the decode needs. The image bytes are already
        // allocated, so only the loader's allocation meets the limit.
        AddressSpaceLimit limit(16 << 20);
        ASSERT_TRUE(limit.ok());
        EXPECT_THROW(load(bitmap, large), EOutOfResources);
    }
    // The refused load keeps the 2 by 3 picture.
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 3);
    // With the limit lifted, the same bytes load, which shows the failure came from memory and not
    // from the image.
    EXPECT_NO_THROW(load(bitmap, large));
    EXPECT_EQ(bitmap.Width(), 16384);
}
