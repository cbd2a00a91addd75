#ifndef KUVRO_TESTS_PNGPICTURES_H
#define KUVRO_TESTS_PNGPICTURES_H

// 16-bit pictures that each call for a different row filter, for the PNG
// tests (which check that each decodes to itself) and for the PNG coding
// benchmark (which shows the filter and deflate each gets, and the size).

#include <cstdint>
#include <vector>

namespace pictures {

// Pictures for each row filter: smooth ones compress best with Up,
// scattered ones (four colours at random, as in sprites of few colours)
// without a filter, grainy ones (each row a ramp of a slope of its own,
// with a random low bit) with Sub. Busy ones (a multiplicative hash of
// the position) are somewhere between.
enum class Picture { SMOOTH, SCATTERED, GRAINY, BUSY };

inline uint32_t mix(uint32_t a, uint32_t b)
{
    uint32_t h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

inline std::vector<uint16_t> pictureWords(Picture picture, int w, int h)
{
    std::vector<uint16_t> words;
    for (int y = 0; y < h; ++y) {
        const uint32_t slope = 1 + mix(static_cast<uint32_t>(y), 7) % 8;
        for (int x = 0; x < w; ++x) {
            const uint32_t grain = mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            switch (picture) {
            case Picture::SMOOTH:
                words.push_back(static_cast<uint16_t>((x / 10) | (y / 7) << 5 | ((x + y) / 64) << 10));
                break;
            case Picture::SCATTERED: {
                static const uint16_t colours[4] = {0x7FFF, 0x001F, 0x03E0, 0x7C00};
                words.push_back(colours[grain & 3]);
                break;
            }
            case Picture::BUSY:
                words.push_back(static_cast<uint16_t>((x * 2654435761u + y * 40503u) >> 11));
                break;
            case Picture::GRAINY:
                words.push_back(static_cast<uint16_t>(((x * slope / 64 + (grain & 1)) & 31)
                                                      | ((x * slope / 96 + (grain >> 1 & 1)) & 31) << 5
                                                      | ((x / 32 + (grain >> 2 & 1)) & 31) << 10));
                break;
            }
        }
    }
    return words;
}

} // namespace pictures

#endif
