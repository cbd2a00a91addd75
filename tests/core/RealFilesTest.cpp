/*
 * Opens each listed TIM file with CKuvro and checks its Flags. A file marked 0 x 0 must be
 * refused, with CheckTim calling it an unsupported kind. Any other file must match the TIM's own
 * layout in size, bitmap length and every palette index of the BMP built. Indices are read from
 * both files by separate helpers, so the comparison does not rest on the decoder's reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "Kuvro.h"
#include "TimCheck.h"
#include "TimFixture.h"

// TIM files made by other projects' tools (tests/data/real/SOURCES.md).

namespace {

struct RealFile {
    const char* name; // its path under tests/data/real
    uint32_t flags;
    int32_t width, height; // 0 x 0: refused
};

class RealFiles : public testing::TestWithParam<RealFile> {};

// The palette index of pixel (x, y), y counted from the top, as the TIM
// stores it and as the BMP stores it.
int timIndex(const uint8_t* pixels, int w, int bits, int x, int y)
{
    // Each TIM row is w 16-bit words, so 2 * w bytes, whatever the pixel depth.
    const uint8_t* row = pixels + static_cast<size_t>(y) * 2 * w;
    if (bits == 8)
        return row[x];
    const uint8_t b = row[x / 2];
    // In 4-bit TIM pixels the even x is the low nibble: byte 0x3A gives 10 at x = 0 and 3 at x =
    // 1.
    return x % 2 == 0 ? (b & 0x0F) : (b >> 4);
}

int bmpIndex(const uint8_t* bmp, int width, int height, int bits, int x, int y)
{
    const uint32_t offset = fixture::get32(bmp + 10);
    // BMP rows are padded to a multiple of 4 bytes: 102 pixels at 8 bits give (102 + 3) / 4 * 4 =
    // 104.
    const int stride = ((width * bits / 8) + 3) / 4 * 4;
    // BMP rows are stored bottom-up, so top row y lies height - 1 - y rows after the pixel data
    // start.
    const uint8_t* row = bmp + offset + static_cast<size_t>(height - 1 - y) * stride;
    if (bits == 8)
        return row[x];
    const uint8_t b = row[x / 2];
    // In the BMP the even x is the high nibble, the reverse of the TIM.
    return x % 2 == 0 ? (b >> 4) : (b & 0x0F);
}

TEST_P(RealFiles, DecodeToTheirPicture)
{
    const RealFile& f = GetParam();
    const std::string path = std::string(KUVRO_TEST_DATA) + "/real/" + f.name;
    CKuvro d;
    const int32_t result = d.Open(path.c_str());
    ASSERT_NE(d.FileData, nullptr) << path;
    EXPECT_EQ(d.Flags, f.flags);
    if (f.width == 0) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(CheckTim(d.FileData, static_cast<size_t>(d.FileLength), nullptr), TIM_UNSUPPORTED_KIND);
        return;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(d.Width, f.width);
    EXPECT_EQ(d.Height, f.height);

    TimLayout l;
    ASSERT_EQ(CheckTim(d.FileData, static_cast<size_t>(d.FileLength), &l), TIM_OK);
    ASSERT_EQ(d.BitmapSize, l.pixelOffset + l.stride * l.h);
    // Every pixel's index, read back from both files independently.
    const int bits = f.flags == 8 ? 4 : 8;
    const uint8_t* pixels = d.FileData + l.pixelsAt;
    int mismatches = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            mismatches += timIndex(pixels, l.w, bits, x, y) != bmpIndex(d.Bitmap, f.width, f.height, bits, x, y);
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, RealFiles, testing::Values(
    RealFile{"psn00bsdk/ball16c.tim", 8, 16, 16},
    RealFile{"psn00bsdk/blendpattern-16c.tim", 8, 64, 64},
    RealFile{"psn00bsdk/bungirl.tim", 9, 128, 128},
    RealFile{"psn00bsdk/bunpattern.tim", 3, 0, 0},
    RealFile{"psn00bsdk/celmapi.tim", 8, 32, 32},
    RealFile{"psn00bsdk/clktower.tim", 8, 48, 32},
    RealFile{"psn00bsdk/dbugfont.tim", 8, 128, 32},
    RealFile{"psn00bsdk/font.tim", 8, 256, 96},
    RealFile{"psn00bsdk/hatkid.tim", 8, 32, 32},
    RealFile{"psn00bsdk/lamelotl16c.tim", 8, 192, 256},
    RealFile{"psn00bsdk/n00blogo-pixel.tim", 8, 128, 52},
    RealFile{"psn00bsdk/petscum16c.tim", 8, 160, 64},
    RealFile{"psn00bsdk/riftbld1.tim", 8, 64, 32},
    RealFile{"psn00bsdk/riftbld2.tim", 8, 64, 32},
    RealFile{"psn00bsdk/texture.tim", 9, 128, 128},
    RealFile{"psn00bsdk/texture64.tim", 8, 64, 64},
    RealFile{"psn00bsdk/tiles_256.tim", 0x0028F609, 0, 0},
    RealFile{"psx-sdk-rs/ferris.tim", 8, 128, 85},
    RealFile{"psx-sdk-rs/font.tim", 8, 128, 48}),
    CaseName());

} // namespace
