/*
 * Turns little-endian 15-bit colour words into 8-bit-per-channel pixels: packed RGB rows, RGBA
 * rows, or a palette split into RGB triples and a separate alpha array. writeRgb fills the three
 * colour bytes for every path. AlphaOf supplies the fourth byte or the alpha entry. Convert15ToRgb
 * alone has a vector path: on x86-64 with SSSE3 it converts 8 words per step, and writeRgb
 * finishes the remainder.
 */
#include "PixelExpand.h"

#include <cstddef>

#include "ByteOrder.h"

#if defined(__x86_64__)
#define KUVRO_X86_SIMD 1
#include <immintrin.h>

#include "PixelInterleave.h"
#endif

namespace {

inline void writeRgb(uint32_t word, uint8_t* destination)
{
    destination[0] = ExpandTo8(RedOf(word));
    destination[1] = ExpandTo8(GreenOf(word));
    destination[2] = ExpandTo8(BlueOf(word));
}

#ifdef KUVRO_X86_SIMD

bool hasSsse3()
{
    // The function-local static runs the CPU query once; later calls only read the cached answer.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Converts 8 colour words per step, exactly as writeRgb does; returns how
// many it converted: count rounded down to 8.
__attribute__((target("ssse3"))) int32_t convert15ToRgbSsse3(const uint8_t* source, uint8_t* destination,
                                                             int32_t count)
{
    const __m128i high5 = _mm_set1_epi16(0x00F8);
    const __m128i low3 = _mm_set1_epi16(0x0007);
    const __m128i greenHigh5 = _mm_set1_epi16(static_cast<short>(0xF800));
    // Worked example for one channel v = 16: (16 << 3) | (16 >> 2) gives 0x80 | 0x04 = 0x84, and v
    // = 31 gives 0xF8 | 0x07 = 255. The masks also drop the bit-15 STP flag and any bits shifted
    // in from neighbouring channels.
    const __m128i greenLow3 = _mm_set1_epi16(0x0700);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        // Each channel v becomes (v << 3) | (v >> 2) in its byte.
        const __m128i red = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(x, 3), high5),
                                         _mm_and_si128(_mm_srli_epi16(x, 2), low3));
        const __m128i green = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(x, 6), greenHigh5),
                                           _mm_and_si128(_mm_slli_epi16(x, 1), greenLow3));
        const __m128i blue = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, 7), high5),
                                          _mm_and_si128(_mm_srli_epi16(x, 12), low3));
        // Red and green (red | green << 8), then blue: r0 g0 b0 r1 g1 b1 ...
        StoreInterleaved24(_mm_or_si128(red, green), blue, destination);
        source += 16;
        destination += 24;
    }
    return i;
}

#endif

} // namespace

void Convert15ToRgb(const uint8_t* source, uint8_t* destination, int32_t count)
{
    int32_t i = 0;
#ifdef KUVRO_X86_SIMD
    // PNG rows of 16-bit pictures: the bulk of their conversion.
    if (hasSsse3()) {
        i = convert15ToRgbSsse3(source, destination, count);
        // Casting to size_t first means the byte offset cannot overflow int32 for large counts.
        source += 2 * static_cast<size_t>(i);
        destination += 3 * static_cast<size_t>(i);
    }
#endif
    // Picks up at i, covering the fewer than 8 words the vector loop left, or all words without
    // SSSE3. A count of 0 or less converts nothing.
    for (; i < count; ++i) {
        writeRgb(ReadU16(source), destination);
        source += 2;
        destination += 3;
    }
}

void Convert15ToRgba(const uint8_t* source, uint8_t* destination, int32_t count, AlphaMode mode)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t word = ReadU16(source);
        writeRgb(word, destination);
        destination[3] = AlphaOf(word, mode);
        source += 2;
        destination += 4;
    }
}

void ExpandPalette(const uint8_t* source, int32_t count, AlphaMode mode, uint8_t* rgb, uint8_t* alpha)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t word = ReadU16(source + ptrdiff_t{2} * i);
        writeRgb(word, rgb + ptrdiff_t{3} * i);
        alpha[i] = AlphaOf(word, mode);
    }
}
