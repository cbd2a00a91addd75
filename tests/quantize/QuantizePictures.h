#ifndef KUVRO_TESTS_QUANTIZE_QUANTIZEPICTURES_H
#define KUVRO_TESTS_QUANTIZE_QUANTIZEPICTURES_H

// Pictures of TIM colour words for the quantizer's tests, and what its
// results are checked with.

#include <cstdint>
#include <string>
#include <vector>

#include "NaturalPicture.h"
#include "Quantize.h"

struct Words {
    int32_t width = 0, height = 0;
    std::vector<uint16_t> words;
};

struct Quantized {
    bool ok = false;
    std::vector<uint16_t> palette;
    std::vector<uint8_t> indices;
    std::string reason;
};

inline Quantized quantized(const Words& picture, int32_t colours, bool dither)
{
    Quantized q;
    q.ok = QuantizeWords(picture.words.data(), picture.width, picture.height, colours, dither, q.palette, q.indices,
                         q.reason);
    return q;
}

// A picture of thousands of colours: red across, green down, blue along
// the diagonal and in bands, each with a grain of up to 3 levels (integer
// arithmetic only, the same words everywhere); with a transparent
// (0x0000) square in the top left corner and the STP bit on the lower half
// when asked.
inline Words photo(int32_t side, bool transparent, bool stp)
{
    Words p{side, side, {}};
    const int32_t last = side > 1 ? side - 1 : 1;
    auto level = [](int32_t v) { return static_cast<uint16_t>(v > 31 ? 31 : v); };
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const uint32_t grain = natural::hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 5);
            const int32_t r = x * 28 / last + static_cast<int32_t>(grain & 3);
            const int32_t g = y * 28 / last + static_cast<int32_t>(grain >> 2 & 3);
            const int32_t b = (x + y) * 24 / (2 * last) + x * y / (side / 4 + 1) % 5 + static_cast<int32_t>(grain >> 4 & 3);
            uint16_t word = static_cast<uint16_t>(level(r) | level(g) << 5 | level(b) << 10);
            if (transparent && x < side / 4 && y < side / 4)
                word = 0x0000;
            else if (stp && y >= side / 2)
                word = static_cast<uint16_t>(word | 0x8000);
            p.words.push_back(word);
        }
    }
    return p;
}

// count different words (below 0x8000, never 0x0000 unless zero is true),
// each in a run of a few pixels, over a picture of the given size.
inline Words fewWords(int32_t width, int32_t height, int32_t count, bool zero)
{
    Words p{width, height, {}};
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const uint32_t k = static_cast<uint32_t>(i / 3 % static_cast<size_t>(count));
        p.words.push_back(zero && k == 0 ? 0 : static_cast<uint16_t>((k * 7919u + 1u) % 0x7FFFu + 1u));
    }
    return p;
}

// The picture's words as the palette gives them back.
inline std::vector<uint16_t> backWords(const Quantized& q)
{
    std::vector<uint16_t> back;
    for (uint8_t index : q.indices)
        back.push_back(index < q.palette.size() ? q.palette[index] : 0xFFFF);
    return back;
}

#endif
