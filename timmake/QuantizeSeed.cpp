// The first palette, from Leptonica's median cut. It is given the picture's
// colours as a picture of its own (each colour repeated as many times as
// pixels have it), so the transparent pixels, which keep an entry of their
// own, take no part. With 5 significant bits per channel its histogram is
// exactly our colour cube; Leptonica's floating point is single operations
// on SSE registers, the same on every x86-64 build.

#include <allheaders.h>

#include <memory>
#include <mutex>

#include "QuantizeParts.h"

namespace quantize {

namespace {

// The width of the picture Leptonica is given; its last row is filled up
// with the colours from the start again.
constexpr size_t kSeedWidth = 1024;

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};

// Leptonica reports to stderr; the converter says what failed itself.
void quietLeptonica()
{
    static std::once_flag once;
    std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

int32_t expand(int32_t fiveBits)
{
    return fiveBits << 3 | fiveBits >> 2;
}

// The nearest 5-bit level of an 8-bit one.
int32_t narrow(l_int32 eightBits)
{
    return (eightBits * 31 + 127) / 255;
}

} // namespace

std::vector<uint16_t> medianCutSeed(const std::vector<Colour>& colours, int32_t wanted)
{
    quietLeptonica();
    size_t pixels = 0;
    for (const Colour& colour : colours)
        pixels += colour.count;
    const size_t rows = (pixels + kSeedWidth - 1) / kSeedWidth;
    std::unique_ptr<PIX, PixDeleter> picture(
        pixCreate(static_cast<l_int32>(kSeedWidth), static_cast<l_int32>(rows), 32));
    if (!picture)
        return {};
    l_uint32* data = pixGetData(picture.get());
    const size_t wpl = static_cast<size_t>(pixGetWpl(picture.get()));
    size_t at = 0;
    for (size_t c = 0; at < rows * kSeedWidth; c = c + 1 == colours.size() ? 0 : c + 1) {
        l_uint32 value = 0;
        const uint16_t rgb = colours[c].rgb;
        composeRGBPixel(expand(red(rgb)), expand(green(rgb)), expand(blue(rgb)), &value);
        for (uint32_t n = 0; n < colours[c].count && at < rows * kSeedWidth; ++n, ++at)
            data[at / kSeedWidth * wpl + at % kSeedWidth] = value;
    }

    // No dithering, any depth, no subsampling, no switch to grey.
    std::unique_ptr<PIX, PixDeleter> mapped(pixMedianCutQuantGeneral(picture.get(), 0, 0, wanted, 5, 1, 0));
    PIXCMAP* map = mapped ? pixGetColormap(mapped.get()) : nullptr;
    std::vector<uint16_t> centres;
    if (!map)
        return centres;
    const l_int32 entries = pixcmapGetCount(map);
    for (l_int32 i = 0; i < entries && static_cast<int32_t>(centres.size()) < wanted; ++i) {
        l_int32 r = 0, g = 0, b = 0;
        pixcmapGetColor(map, i, &r, &g, &b);
        centres.push_back(rgbOf(narrow(r), narrow(g), narrow(b)));
    }
    return centres;
}

} // namespace quantize
