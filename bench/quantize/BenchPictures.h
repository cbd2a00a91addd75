#ifndef KUVRO_BENCH_QUANTIZE_BENCHPICTURES_H
#define KUVRO_BENCH_QUANTIZE_BENCHPICTURES_H

// The quantizer's bench pictures as 8-bit RGB (P6 PPM files), each channel
// a 5-bit level widened as Kuvro's PNG output widens it, so that v >> 3
// gives the TIM colour back:
//   photo    fractal value noise, as a photograph (tests/common/NaturalPicture.h)
//   grainy   the same with the grain of a picture dithered to 15 bits
//   gradient red across, green down, blue in rings from the centre

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb; // three bytes a pixel, rows top-down
};

// false when name is none of the pictures above.
bool makeBenchPicture(const std::string& name, int32_t side, RgbPicture& picture);

bool writePpm(const std::string& path, const RgbPicture& picture);
bool readPpm(const std::string& path, RgbPicture& picture);

// TIM colour words of an 8-bit picture (v >> 3 a channel, no STP bit).
std::vector<uint16_t> timWords(const RgbPicture& picture);

#endif
