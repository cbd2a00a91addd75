/*
 * Builds and reads the data of the TIM chunk: MakeTimChunk writes version, alpha mode, palette,
 * then the head's length and bytes and the tail's length and bytes, all lengths big-endian;
 * ParseTimChunk checks the version and alpha byte, then that the lengths add up exactly before
 * copying anything.
 */
#include "TimChunk.h"

namespace {

// Version, alpha mode, palette, head length; then the head, the tail's
// length and the tail.
constexpr size_t kFixedBytes = 1 + 1 + 4 + 4 + 4;

void appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Most significant byte first, as PNG stores its integers.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t readU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16
        | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

} // namespace

std::vector<uint8_t> MakeTimChunk(const uint8_t* data, size_t length, const TimLayout& layout, int32_t palette,
                                  AlphaMode alpha)
{
    const size_t pixelsEnd = layout.pixelsAt + 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
    // Each row takes 2 * w bytes: pixelsAt 20, w 4, h 2 gives pixelsEnd 36, and length 40 leaves a
    // tail of 4.
    const size_t tail = length > pixelsEnd ? length - pixelsEnd : 0;
    std::vector<uint8_t> out;
    out.reserve(kFixedBytes + layout.pixelsAt + tail);
    out.push_back(kTimChunkVersion);
    out.push_back(static_cast<uint8_t>(alpha));
    // A 16-bit TIM has no palette, whatever number it was shown with.
    const bool indexed = layout.kind != TIM_KIND_16BIT;
    // A negative palette is written as 0.
    appendU32(out, static_cast<uint32_t>(indexed && palette > 0 ? palette : 0));
    appendU32(out, static_cast<uint32_t>(layout.pixelsAt));
    out.insert(out.end(), data, data + layout.pixelsAt);
    appendU32(out, static_cast<uint32_t>(tail));
    out.insert(out.end(), data + pixelsEnd, data + pixelsEnd + tail);
    return out;
}

bool ParseTimChunk(const uint8_t* data, size_t length, TimChunk& chunk)
{
    if (data == nullptr || length < kFixedBytes || data[0] != kTimChunkVersion || data[1] > 2)
        return false;
    chunk.alpha = static_cast<AlphaMode>(data[1]);
    chunk.palette = readU32(data + 2);
    // Kept in 64 bits so that adding kFixedBytes cannot wrap.
    const uint64_t head = readU32(data + 6);
    // kFixedBytes counts the tail's length field, so passing this makes reading it at at stay in
    // bounds.
    if (kFixedBytes + head > length)
        return false;
    const uint8_t* at = data + 10 + head;
    const uint64_t tail = readU32(at);
    // Exact, so trailing bytes are refused.
    if (kFixedBytes + head + tail != length)
        return false;
    chunk.head.assign(data + 10, at);
    chunk.tail.assign(at + 4, at + 4 + tail);
    return true;
}
