/*
 * Builds the quantizer's square bench pictures as 8-bit RGB, reads and writes them as binary P6
 * PPM, and cuts them back to 15-bit TIM words. Channels hold widened 5-bit levels, so timWords
 * recovers each level with v >> 3.
 */
#include "BenchPictures.h"

#include <cstdio>
#include <memory>

#include "NaturalPicture.h"

namespace {

// Copies the level's top bits into the low three, spreading 0..31 over 0..255: 31 gives 248 | 7 =
// 255, and 16 gives 128 | 4 = 132.
uint8_t widen(uint32_t level)
{
    return static_cast<uint8_t>(level << 3 | level >> 2);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool makeBenchPicture(const std::string& name, int32_t side, RgbPicture& picture)
{
    picture.width = picture.height = side;
    picture.rgb.clear();
    if (name == "photo" || name == "grainy") {
        for (uint16_t word : natural::pictureWords(side, side, name == "grainy")) {
            // Bits 0-4 become the first byte (red), bits 5-9 green and bits 10-14 blue.
            for (int c = 0; c < 3; ++c)
                picture.rgb.push_back(widen(word >> (5 * c) & 31u));
        }
        return true;
    }
    if (name != "gradient")
        return false;
    // A side of 1 would make last zero and divide by zero below, so last is held at 1.
    const int64_t last = side - 1 > 0 ? side - 1 : 1;
    for (int64_t y = 0; y < side; ++y) {
        for (int64_t x = 0; x < side; ++x) {
            const int64_t dx = 2 * x - last, dy = 2 * y - last;
            // (dx² + dy²) / (2 · last²) runs from 0 at the centre to 1 in the
            // corners; blue goes round it three times.
            const int64_t ring = (dx * dx + dy * dy) * 3 * 64 / (2 * last * last) % 64;
            // Folds ring 0..63 into a triangle wave 0..31..0, e.g. 40 gives 23.
            const int64_t blue = ring < 32 ? ring : 63 - ring;
            // Red ramps from level 0 at the first column to 31 at the last, where x equals last.
            picture.rgb.push_back(widen(static_cast<uint32_t>(x * 31 / last)));
            picture.rgb.push_back(widen(static_cast<uint32_t>(y * 31 / last)));
            picture.rgb.push_back(widen(static_cast<uint32_t>(blue)));
        }
    }
    return true;
}

bool writePpm(const std::string& path, const RgbPicture& picture)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", static_cast<int>(picture.width), static_cast<int>(picture.height));
    return std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file.get()) == picture.rgb.size() &&
           std::fflush(file.get()) == 0;
}

bool readPpm(const std::string& path, RgbPicture& picture)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    int width = 0, height = 0, top = 0;
    // The maxval must be 255, and the single fgetc consumes the one whitespace byte before the
    // pixel data.
    if (!file || std::fscanf(file.get(), "P6 %d %d %d", &width, &height, &top) != 3 || top != 255 || width <= 0 ||
        height <= 0 || std::fgetc(file.get()) == EOF)
        return false;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return std::fread(picture.rgb.data(), 1, picture.rgb.size(), file.get()) == picture.rgb.size();
}

std::vector<uint16_t> timWords(const RgbPicture& picture)
{
    std::vector<uint16_t> words(picture.rgb.size() / 3);
    for (size_t i = 0; i < words.size(); ++i) {
        const uint8_t* p = &picture.rgb[i * 3];
        words[i] = static_cast<uint16_t>(p[0] >> 3 | (p[1] >> 3) << 5 | (p[2] >> 3) << 10);
    }
    return words;
}
