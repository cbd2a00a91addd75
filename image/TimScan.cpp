#include "TimScan.h"

#include <algorithm>

#include "ByteOrder.h"
#include "TimCheck.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kHeaderBytes = 8;
constexpr size_t kBlockHeaderBytes = 12; // length, DX, DY, width, height

// A block header read at offset: its length field and its width and height.
struct BlockHeader {
    uint32_t length;
    uint16_t width;
    uint16_t height;
};

bool readBlockHeader(const ScanData& data, uint64_t offset, BlockHeader& block)
{
    uint8_t h[kBlockHeaderBytes];
    if (!data.read(offset, h, sizeof h))
        return false;
    block.length = ReadU32(h);
    block.width = ReadU16(h + 8);
    block.height = ReadU16(h + 10);
    return true;
}

// The pixel block's W and H as the decoder reads them (signed), both above
// 0, and its length exactly what they need.
bool pixelBlockConsistent(const BlockHeader& block)
{
    const int32_t w = static_cast<int16_t>(block.width);
    const int32_t h = static_cast<int16_t>(block.height);
    return w > 0 && h > 0 && block.length == kBlockHeaderBytes + 2 * static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
}

// The first i from `from` (a multiple of 4) below length (a multiple of 4)
// where the word at bytes + i is the TIM ID word 10 00 00 00, or length.
size_t findIdWord(const uint8_t* bytes, size_t from, size_t length)
{
    size_t i = from;
#if defined(__SSE2__)
    // Sixteen words at a time, then four; real data holds the ID word
    // rarely, so nearly every step is four compares and one test, and the
    // four words holding a match are found again by the smaller step.
    const __m128i id = _mm_set1_epi32(0x10);
    const auto at = [bytes](size_t j) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + j)); };
    for (; i + 64 <= length; i += 64) {
        const __m128i first = _mm_or_si128(_mm_cmpeq_epi32(at(i), id), _mm_cmpeq_epi32(at(i + 16), id));
        const __m128i second = _mm_or_si128(_mm_cmpeq_epi32(at(i + 32), id), _mm_cmpeq_epi32(at(i + 48), id));
        if (_mm_movemask_epi8(_mm_or_si128(first, second)) != 0)
            break;
    }
    for (; i + 16 <= length; i += 16) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(words, id));
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i + 4 <= length; i += 4) {
        if (ReadU32(bytes + i) == 0x10)
            return i;
    }
    return length;
}

} // namespace

bool CheckTimAt(const ScanData& data, uint64_t offset, FoundTim* found)
{
    uint8_t header[kHeaderBytes];
    if (!data.read(offset, header, sizeof header) || ReadU32(header) != 0x10)
        return false;
    const uint32_t kind = ReadU32(header + 4);
    if (kind != TIM_KIND_16BIT && kind != TIM_KIND_4BIT && kind != TIM_KIND_8BIT)
        return false;
    // Every sum below stays far inside 64 bits: lengths are 32-bit.
    uint64_t pixelBlockAt = kHeaderBytes;
    int32_t palettes = 0;
    if (kind != TIM_KIND_16BIT) {
        BlockHeader clut;
        if (!readBlockHeader(data, offset + kHeaderBytes, clut))
            return false;
        const uint64_t words = uint64_t{clut.width} * clut.height;
        if (words == 0 || clut.length != kBlockHeaderBytes + 2 * words)
            return false;
        const uint64_t entries = kind == TIM_KIND_4BIT ? 16 : 256;
        palettes = static_cast<int32_t>(std::max<uint64_t>(1, words / entries));
        pixelBlockAt += clut.length;
    }
    BlockHeader pixels;
    if (!data.holds(offset, pixelBlockAt) || !readBlockHeader(data, offset + pixelBlockAt, pixels)
        || !pixelBlockConsistent(pixels))
        return false;
    const uint64_t bytes = pixelBlockAt + pixels.length;
    if (!data.holds(offset, bytes))
        return false;
    if (found) {
        const int32_t w = static_cast<int16_t>(pixels.width);
        found->offset = offset;
        found->kind = kind;
        found->width = kind == TIM_KIND_16BIT ? w : kind == TIM_KIND_4BIT ? 4 * w : 2 * w;
        found->height = static_cast<int16_t>(pixels.height);
        found->palettes = palettes;
        found->bytes = bytes;
    }
    return true;
}

void ScanForTims(const ScanData& data, const std::function<bool(const FoundTim&)>& found)
{
    uint64_t resumeAt = 0; // the end of the last TIM found, rounded up to 4
    data.visit([&](const uint8_t* bytes, size_t length, uint64_t pieceOffset) {
        // Pieces start at multiples of 4; only whole words in them are
        // looked at (a last piece may end in one to three bytes, too few
        // for a TIM).
        const size_t words = length / 4 * 4;
        size_t i = pieceOffset < resumeAt ? static_cast<size_t>(std::min<uint64_t>(resumeAt - pieceOffset, words)) : 0;
        while ((i = findIdWord(bytes, i, words)) < words) {
            FoundTim tim;
            if (!CheckTimAt(data, pieceOffset + i, &tim)) {
                i += 4;
                continue;
            }
            if (!found(tim))
                return false;
            resumeAt = (tim.offset + tim.bytes + 3) / 4 * 4;
            if (resumeAt - pieceOffset >= words)
                return true;
            i = static_cast<size_t>(resumeAt - pieceOffset);
        }
        return true;
    });
}

std::vector<FoundTim> FindTims(const ScanData& data)
{
    std::vector<FoundTim> found;
    ScanForTims(data, [&found](const FoundTim& tim) {
        found.push_back(tim);
        return true;
    });
    return found;
}

uint64_t DecodeLength(const FoundTim& tim, uint64_t dataSize)
{
    uint64_t length = tim.bytes;
    if (tim.kind != TIM_KIND_16BIT) {
        const uint64_t entries = tim.kind == TIM_KIND_4BIT ? 16 : 256;
        length = std::max(length, kTimClutWordsAt + 2 * entries);
    }
    return std::min(length, dataSize - tim.offset);
}
