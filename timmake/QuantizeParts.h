#ifndef KUVRO_TIMMAKE_QUANTIZEPARTS_H
#define KUVRO_TIMMAKE_QUANTIZEPARTS_H

// The steps of QuantizeWords, each in integer arithmetic (or, for the
// seed, in Leptonica's, which gives the same answer on every x86-64 build).
// Colours here are 15-bit RGB: bits 0-4 red, 5-9 green, 10-14 blue.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quantize {

// One colour of the picture and how many pixels have it.
struct Colour {
    uint16_t rgb;
    uint32_t count;
};

constexpr int32_t kRgbColours = 1 << 15;

inline int32_t red(uint32_t rgb) { return static_cast<int32_t>(rgb & 31); }
inline int32_t green(uint32_t rgb) { return static_cast<int32_t>(rgb >> 5 & 31); }
inline int32_t blue(uint32_t rgb) { return static_cast<int32_t>(rgb >> 10 & 31); }
inline uint16_t rgbOf(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint16_t>(r | g << 5 | b << 10);
}

// Up to wanted starting colours for colours (more than wanted of them), by
// Leptonica's median cut over the 5-bit colour cube. Empty when Leptonica
// fails (out of memory).
std::vector<uint16_t> medianCutSeed(const std::vector<Colour>& colours, int32_t wanted);

// Finds the nearest of a set of centres to any colour: least squared
// distance, the lowest centre on a tie, so that the answer does not
// depend on the order of the search.
class Nearest {
public:
    explicit Nearest(const std::vector<uint16_t>& centres);
    // The centre nearest to rgb, and its squared distance in distance.
    uint32_t find(uint16_t rgb, int32_t& distance) const;

private:
    struct Entry {
        int32_t key; // r + g + b: sorted on it, the search stops early
        int32_t r, g, b;
        uint32_t index;
    };
    std::vector<Entry> sorted_;
};

// Moves centres (at most wanted; fewer are made up to wanted, as far as
// colours allows) to the means of the colours nearest to them, for at
// most passes rounds or until nothing moves (Lloyd's k-means, weighted by
// pixel counts, means rounded to 5 bits).
void refineCentres(const std::vector<Colour>& colours, int32_t wanted, int32_t passes,
                   std::vector<uint16_t>& centres);

// The nearest centre of every one of the 32768 colours.
std::vector<uint8_t> nearestTable(const std::vector<uint16_t>& centres);

// Indices for the pixels by Floyd-Steinberg error diffusion onto centres
// (table from nearestTable): centre i is index first + i. Words 0x0000
// take index 0 and pass no error on.
void ditherIndices(const uint16_t* words, int32_t width, int32_t height, const std::vector<uint16_t>& centres,
                   const std::vector<uint8_t>& table, uint8_t first, std::vector<uint8_t>& indices);

} // namespace quantize

#endif
