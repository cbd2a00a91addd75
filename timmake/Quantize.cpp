#include "Quantize.h"

#include <new>

#include "QuantizeParts.h"

// A picture with no more words than colours keeps them exactly, in order
// of first appearance. Otherwise 0x0000 (drawn transparent by the console)
// keeps an entry of its own, index 0, and the other pixels' 15-bit colours
// are reduced: Leptonica's median cut places the first palette, a few
// rounds of k-means move it to the means of the colours nearest to each
// entry, then every pixel takes its nearest entry (or, with dither, the
// entry Floyd-Steinberg error diffusion leads to). An entry's STP bit is
// the one most of its pixels have; an entry of black without it becomes
// 0x8000, the console's opaque black, so that it is never transparent.

namespace {

using namespace quantize;

// Rounds of k-means after the median cut: on photographs nearly all of the
// gain comes in the first few, and each costs one nearest search per colour.
constexpr int32_t kRefinePasses = 8;

bool keepExactly(const uint16_t* words, size_t pixels, int32_t colours, std::vector<uint16_t>& palette,
                 std::vector<uint8_t>& indices)
{
    std::vector<int16_t> slot(1 << 16, -1);
    for (size_t i = 0; i < pixels; ++i) {
        const uint16_t word = words[i];
        if (slot[word] < 0) {
            if (palette.size() == static_cast<size_t>(colours))
                return false;
            slot[word] = static_cast<int16_t>(palette.size());
            palette.push_back(word);
        }
        indices[i] = static_cast<uint8_t>(slot[word]);
    }
    return true;
}

void reduce(const uint16_t* words, int32_t width, int32_t height, int32_t colours, bool dither,
            std::vector<uint16_t>& palette, std::vector<uint8_t>& indices)
{
    const size_t pixels = indices.size();
    std::vector<uint32_t> counts(kRgbColours, 0);
    bool transparent = false;
    for (size_t i = 0; i < pixels; ++i) {
        if (words[i] == 0)
            transparent = true;
        else
            ++counts[words[i] & 0x7FFF];
    }
    std::vector<Colour> present;
    for (int32_t rgb = 0; rgb < kRgbColours; ++rgb) {
        if (counts[rgb] != 0)
            present.push_back({static_cast<uint16_t>(rgb), counts[rgb]});
    }

    const uint8_t first = transparent ? 1 : 0;
    const int32_t wanted = colours - first;
    std::vector<uint16_t> centres;
    const bool fits = present.size() <= static_cast<size_t>(wanted);
    if (fits) {
        for (const Colour& colour : present)
            centres.push_back(colour.rgb);
    } else {
        centres = medianCutSeed(present, wanted);
        refineCentres(present, wanted, kRefinePasses, centres);
    }
    const std::vector<uint8_t> table = nearestTable(centres);
    if (dither && !fits) {
        ditherIndices(words, width, height, centres, table, first, indices);
    } else {
        for (size_t i = 0; i < pixels; ++i)
            indices[i] = words[i] == 0 ? 0 : static_cast<uint8_t>(first + table[words[i] & 0x7FFF]);
    }

    // Each entry's pixels and how many of them have the STP bit.
    std::vector<uint32_t> used(256, 0), stp(256, 0);
    for (size_t i = 0; i < pixels; ++i) {
        ++used[indices[i]];
        stp[indices[i]] += words[i] >> 15;
    }
    // Entries no pixel took are left out; the rest keep their order.
    std::vector<uint8_t> renumber(256, 0);
    if (transparent)
        palette.push_back(0x0000);
    for (size_t c = 0; c < centres.size(); ++c) {
        const size_t index = first + c;
        if (used[index] == 0)
            continue;
        uint16_t word = centres[c];
        if (2 * stp[index] > used[index] || word == 0)
            word = static_cast<uint16_t>(word | 0x8000);
        renumber[index] = static_cast<uint8_t>(palette.size());
        palette.push_back(word);
    }
    for (size_t i = 0; i < pixels; ++i)
        indices[i] = renumber[indices[i]];
}

} // namespace

bool QuantizeWords(const uint16_t* words, int32_t width, int32_t height, int32_t colours, bool dither,
                   std::vector<uint16_t>& palette, std::vector<uint8_t>& indices, std::string& reason)
{
    palette.clear();
    indices.clear();
    if (width <= 0 || height <= 0) {
        reason = "cannot be quantized: the picture is empty";
        return false;
    }
    if (colours < 2 || colours > 256) {
        reason = "cannot be quantized to " + std::to_string(colours) + " colours (2 to 256 can be)";
        return false;
    }
    try {
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        indices.resize(pixels);
        if (keepExactly(words, pixels, colours, palette, indices))
            return true;
        palette.clear();
        reduce(words, width, height, colours, dither, palette, indices);
        return true;
    } catch (const std::bad_alloc&) {
        palette.clear();
        indices.clear();
        reason = "cannot be quantized: not enough memory";
        return false;
    }
}
