// The quantizer's figures for make bench (scripts/bench-quantize.sh):
//   kuvro-bench-quantize picture NAME SIDE OUT.ppm
//       writes a bench picture (BenchPictures.h) of SIDE x SIDE pixels;
//   kuvro-bench-quantize quantize IN.ppm COLOURS RUNS [--dither]
//       runs QuantizeWords RUNS times on the picture cut to 5 bits a
//       channel, prints "seconds S psnr P": the median time of one call and
//       the PSNR of its result against the cut picture;
//   kuvro-bench-quantize psnr IN.ppm OTHER.ppm
//       prints the PSNR of OTHER (ImageMagick's result) against IN cut to
//       5 bits a channel.
// PSNR is over the three 8-bit channels, 5-bit levels widened as Kuvro's
// PNG output widens them.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchPictures.h"
#include "Quantize.h"

namespace {

uint8_t widen(uint32_t level)
{
    return static_cast<uint8_t>(level << 3 | level >> 2);
}

double psnr(const RgbPicture& input, const std::vector<uint8_t>& rgb)
{
    double squares = 0;
    for (size_t i = 0; i < input.rgb.size(); ++i) {
        const double d = static_cast<double>(widen(input.rgb[i] >> 3u)) - rgb[i];
        squares += d * d;
    }
    const double mse = squares / static_cast<double>(input.rgb.size());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

int usage()
{
    std::fprintf(stderr, "usage: kuvro-bench-quantize picture photo|grainy|gradient SIDE OUT.ppm\n"
                         "       kuvro-bench-quantize quantize IN.ppm COLOURS RUNS [--dither]\n"
                         "       kuvro-bench-quantize psnr IN.ppm OTHER.ppm\n");
    return 2;
}

int quantize(const RgbPicture& input, int32_t colours, int runs, bool dither)
{
    const std::vector<uint16_t> words = timWords(input);
    std::vector<uint16_t> palette;
    std::vector<uint8_t> indices;
    std::string reason;
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!QuantizeWords(words.data(), input.width, input.height, colours, dither, palette, indices, reason)) {
            std::fprintf(stderr, "kuvro-bench-quantize: %s\n", reason.c_str());
            return 1;
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::vector<uint8_t> rgb;
    rgb.reserve(input.rgb.size());
    for (uint8_t index : indices) {
        const uint16_t word = palette[index];
        for (int c = 0; c < 3; ++c)
            rgb.push_back(widen(word >> (5 * c) & 31u));
    }
    std::printf("seconds %.4f psnr %.3f colours %zu\n", seconds[seconds.size() / 2], psnr(input, rgb),
                palette.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "picture") == 0) {
        RgbPicture picture;
        if (!makeBenchPicture(argv[2], std::atoi(argv[3]), picture) || picture.width <= 0)
            return usage();
        if (!writePpm(argv[4], picture)) {
            std::fprintf(stderr, "kuvro-bench-quantize: cannot write %s\n", argv[4]);
            return 1;
        }
        return 0;
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "quantize") == 0) {
        RgbPicture input;
        const int runs = std::atoi(argv[4]);
        if (!readPpm(argv[2], input) || runs <= 0 || (argc == 6 && std::strcmp(argv[5], "--dither") != 0))
            return usage();
        return quantize(input, std::atoi(argv[3]), runs, argc == 6);
    }
    if (argc == 4 && std::strcmp(argv[1], "psnr") == 0) {
        RgbPicture input, other;
        if (!readPpm(argv[2], input) || !readPpm(argv[3], other) || other.rgb.size() != input.rgb.size())
            return usage();
        std::printf("psnr %.3f\n", psnr(input, other.rgb));
        return 0;
    }
    return usage();
}
