#ifndef KUVRO_BENCH_NATURALPICTURE_H
#define KUVRO_BENCH_NATURALPICTURE_H

// 16-bit pictures that compress as photographs and rendered backgrounds do:
// fractal value noise (eight octaves, each half the size and strength of the
// one before), three fields mixed into colours that drift across the
// picture, quantised to 5 bits per channel. "smooth" has nothing else;
// "grainy" adds up to half a step of noise per channel before quantising,
// as a picture dithered down to 15 bits has. Neither is one colour nor
// noise: deflate makes 7 % and 25 % of their RGB bytes.

#include <cmath>
#include <cstdint>
#include <vector>

namespace natural {

inline uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smoothly interpolated random values on the integer grid, 0 to 1.
inline double valueNoise(double x, double y, uint32_t seed)
{
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const uint32_t xi = static_cast<uint32_t>(static_cast<int32_t>(fx0));
    const uint32_t yi = static_cast<uint32_t>(static_cast<int32_t>(fy0));
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(x - fx0), sy = smooth(y - fy0);
    auto at = [&](uint32_t dx, uint32_t dy) { return (hash(xi + dx, yi + dy, seed) & 0xFFFF) / 65535.0; };
    const double top = at(0, 0) * (1 - sx) + at(1, 0) * sx;
    const double bottom = at(0, 1) * (1 - sx) + at(1, 1) * sx;
    return top * (1 - sy) + bottom * sy;
}

inline double fractal(double x, double y, uint32_t seed)
{
    double sum = 0, strength = 0.5, scale = 1.0 / 256;
    for (uint32_t octave = 0; octave < 8; ++octave) {
        sum += strength * valueNoise(x * scale, y * scale, seed * 16 + octave);
        strength /= 2;
        scale *= 2;
    }
    return sum;
}

inline std::vector<uint16_t> pictureWords(int32_t width, int32_t height, bool grainy)
{
    std::vector<uint16_t> words;
    words.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double light = fractal(x, y, 1), u = fractal(x, y, 2), v = fractal(x, y, 3);
            const double channels[3] = {light * 1.2 + 0.3 * (u - 0.5), light + 0.2 * (v - 0.5),
                                        light * 0.8 + 0.4 * (u - v)};
            uint16_t word = 0;
            for (int c = 0; c < 3; ++c) {
                const double grain = grainy ? (hash(x, y, 99 + c) & 255) / 255.0 - 0.5 : 0.0;
                const double level = std::floor((channels[c] - 0.1) * 31 + 0.5 + grain);
                const int32_t step = level < 0 ? 0 : level > 31 ? 31 : static_cast<int32_t>(level);
                word = static_cast<uint16_t>(word | step << (5 * c));
            }
            words.push_back(word);
        }
    }
    return words;
}

} // namespace natural

#endif
