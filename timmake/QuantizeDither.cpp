// Floyd-Steinberg error diffusion onto the palette, in sixteenths of a
// 5-bit step: each pixel's wanted colour is its own plus the errors its
// neighbours passed on (7/16 from the left, 3/16, 5/16 and 1/16 from the
// row above), clamped to the colour cube; it takes the entry nearest to
// that colour rounded to 5 bits, and passes the difference on.

#include <algorithm>

#include "QuantizeParts.h"

namespace quantize {

namespace {

constexpr int32_t kTop = 31 * 16;

// a / 16 rounded to the nearest, halves upwards, for either sign.
int32_t sixteenths(int32_t a)
{
    const int32_t biased = a + 8;
    return biased >= 0 ? biased / 16 : -((15 - biased) / 16);
}

int32_t clamp(int32_t v)
{
    return v < 0 ? 0 : v > kTop ? kTop : v;
}

} // namespace

void ditherIndices(const uint16_t* words, int32_t width, int32_t height, const std::vector<uint16_t>& centres,
                   const std::vector<uint8_t>& table, uint8_t first, std::vector<uint8_t>& indices)
{
    // Errors passed to this row and the next, three channels a pixel, with
    // one pixel of margin on each side; each is a sum of weight * error.
    const size_t stride = static_cast<size_t>(width) + 2;
    std::vector<int32_t> here(stride * 3, 0), below(stride * 3, 0);
    size_t i = 0;
    for (int32_t y = 0; y < height; ++y) {
        std::fill(below.begin(), below.end(), 0);
        for (int32_t x = 0; x < width; ++x, ++i) {
            const uint16_t word = words[i];
            if (word == 0) {
                indices[i] = 0;
                continue;
            }
            int32_t* err = &here[(static_cast<size_t>(x) + 1) * 3];
            const int32_t want[3] = {clamp(red(word) * 16 + sixteenths(err[0])),
                                     clamp(green(word) * 16 + sixteenths(err[1])),
                                     clamp(blue(word) * 16 + sixteenths(err[2]))};
            const uint8_t c = table[rgbOf((want[0] + 8) >> 4, (want[1] + 8) >> 4, (want[2] + 8) >> 4)];
            indices[i] = static_cast<uint8_t>(first + c);
            const int32_t got[3] = {red(centres[c]), green(centres[c]), blue(centres[c])};
            int32_t* next = err + 3;
            int32_t* under = &below[static_cast<size_t>(x) * 3];
            for (int ch = 0; ch < 3; ++ch) {
                const int32_t e = want[ch] - got[ch] * 16;
                next[ch] += 7 * e;
                under[ch] += 3 * e;
                under[3 + ch] += 5 * e;
                under[6 + ch] += e;
            }
        }
        here.swap(below);
    }
}

} // namespace quantize
