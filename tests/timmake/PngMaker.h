#ifndef KUVRO_TESTS_TIMMAKE_PNGMAKER_H
#define KUVRO_TESTS_TIMMAKE_PNGMAKER_H

// Writes PNG files of any colour type, bit depth and interlacing for the
// readers' tests, written here from the PNG format's rules (unfiltered
// rows, one IDAT) and not with the program's encoder.

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pngmaker {

using Bytes = std::vector<uint8_t>;

struct Shape {
    uint32_t width = 1;
    uint32_t height = 1;
    int colourType = 2; // 0 grey, 2 RGB, 3 indexed, 4 grey and alpha, 6 RGBA
    int depth = 8;
    bool interlaced = false;
    Bytes plte; // red, green, blue triples
    Bytes trns; // the tRNS chunk's data as it is
    std::vector<std::pair<std::string, Bytes>> chunks; // more chunks, before IDAT
};

inline int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

inline void putBig32(Bytes& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<uint8_t>(v >> shift));
}

inline void putChunk(Bytes& out, const std::string& type, const Bytes& data)
{
    putBig32(out, static_cast<uint32_t>(data.size()));
    const size_t at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, static_cast<uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(out.size() - at))));
}

// The rows of the pixels (x0 + i * dx, y0 + j * dy), each after its filter
// byte 0; sample(x, y, channel) is the sample's value at shape.depth.
inline void appendRows(const Shape& shape, const std::function<uint32_t(uint32_t, uint32_t, int)>& sample,
                       uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy, Bytes& raw)
{
    const int channels = channelsOf(shape.colourType);
    for (uint32_t y = y0; y < shape.height; y += dy) {
        raw.push_back(0);
        uint32_t bits = 0;
        uint32_t filled = 0;
        for (uint32_t x = x0; x < shape.width; x += dx) {
            for (int c = 0; c < channels; ++c) {
                const uint32_t v = sample(x, y, c);
                if (shape.depth == 16) {
                    raw.push_back(static_cast<uint8_t>(v >> 8));
                    raw.push_back(static_cast<uint8_t>(v));
                } else if (shape.depth == 8) {
                    raw.push_back(static_cast<uint8_t>(v));
                } else {
                    bits = bits << shape.depth | (v & ((1u << shape.depth) - 1));
                    filled += static_cast<uint32_t>(shape.depth);
                    if (filled == 8) {
                        raw.push_back(static_cast<uint8_t>(bits));
                        bits = 0;
                        filled = 0;
                    }
                }
            }
        }
        if (filled != 0)
            raw.push_back(static_cast<uint8_t>(bits << (8 - filled)));
    }
}

inline Bytes make(const Shape& shape, const std::function<uint32_t(uint32_t, uint32_t, int)>& sample)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    putBig32(ihdr, shape.width);
    putBig32(ihdr, shape.height);
    ihdr.push_back(static_cast<uint8_t>(shape.depth));
    ihdr.push_back(static_cast<uint8_t>(shape.colourType));
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(shape.interlaced ? 1 : 0);
    putChunk(out, "IHDR", ihdr);
    if (!shape.plte.empty())
        putChunk(out, "PLTE", shape.plte);
    if (!shape.trns.empty())
        putChunk(out, "tRNS", shape.trns);
    for (const auto& [type, data] : shape.chunks)
        putChunk(out, type, data);
    Bytes raw;
    if (!shape.interlaced) {
        appendRows(shape, sample, 0, 0, 1, 1, raw);
    } else {
        const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) {
            if (p[0] < shape.width && p[1] < shape.height)
                appendRows(shape, sample, p[0], p[1], p[2], p[3], raw);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

} // namespace pngmaker

#endif
