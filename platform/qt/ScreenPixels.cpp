#include "ScreenPixels.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#define KUVRO_X86_SIMD 1
#include <immintrin.h>
#endif

// The converters that run over a whole view have a vector loop for the bulk
// and the plain per-pixel loop for the tail. The vector loops give exactly
// the pixels of the plain one.

namespace {

#ifdef KUVRO_X86_SIMD

// Every x86-64 processor has SSE2; SSSE3 is asked for at run time.
bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Widens 4 pixels per step; returns how many it widened: a multiple of 4
// that leaves at least 2 pixels, so that no 16-byte load reads past the
// count's bytes.
__attribute__((target("ssse3"))) int32_t bgrToScreenSsse3(const uint8_t* source, uint32_t* destination,
                                                          int32_t count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int32_t i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + ptrdiff_t{3} * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_or_si128(_mm_shuffle_epi8(x, spread), opaque));
    }
    return i;
}

#endif

void bgrToScreenScalar(const uint8_t* source, uint32_t* destination, int32_t count)
{
    for (int32_t i = 0; i < count; ++i, source += 3)
        destination[i] = 0xFF000000u | (uint32_t{source[2]} << 16) | (uint32_t{source[1]} << 8) | source[0];
}

} // namespace

void BgrToScreen(const uint8_t* source, uint32_t* destination, int32_t count)
{
    int32_t done = 0;
#ifdef KUVRO_X86_SIMD
    if (hasSsse3())
        done = bgrToScreenSsse3(source, destination, count);
#endif
    bgrToScreenScalar(source + ptrdiff_t{3} * done, destination + done, count - done);
}

// Screen pixels are stored as whole words: the first pixel in memory is the
// lowest 32 bits.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte and pixel are the lowest");

void IndicesToScreen(const uint8_t* source, const uint32_t* colours, uint32_t* destination, int32_t count)
{
    // Eight indices are read at once and their colours stored two at a
    // time: fewer loads and stores than one of each per pixel. (A vector
    // gather was no faster in the viewer.)
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, source + i, 8);
        for (int pair = 0; pair < 4; ++pair) {
            const uint64_t two = colours[(eight >> (16 * pair)) & 0xFF]
                                 | uint64_t{colours[(eight >> (16 * pair + 8)) & 0xFF]} << 32;
            std::memcpy(destination + i + ptrdiff_t{2} * pair, &two, 8);
        }
    }
    for (; i < count; ++i)
        destination[i] = colours[source[i]];
}

void NibblePairs(const uint32_t* colours, uint64_t* pairs)
{
    for (int b = 0; b < 256; ++b) {
        const uint32_t left = colours[b >> 4];
        const uint32_t right = colours[b & 15];
        pairs[b] = left | uint64_t{right} << 32;
    }
}

void NibblesToScreen(const uint8_t* row, int32_t first, const uint64_t* pairs, uint32_t* destination,
                     int32_t count)
{
    if (count <= 0)
        return;
    const uint8_t* source = row + first / 2;
    if (first % 2 != 0) {  // the first pixel is the right one of its byte
        *destination++ = static_cast<uint32_t>(pairs[*source++] >> 32);
        --count;
    }
    // One lookup gives two pixels; with SSE2 two lookups make one 16-byte
    // store: half the stores, which counts when they miss the cache (a
    // window's pixels, as a rule).
    const int32_t whole = count / 2;
    int32_t i = 0;
#ifdef KUVRO_X86_SIMD
    for (; i + 2 <= whole; i += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + ptrdiff_t{2} * i),
                         _mm_set_epi64x(static_cast<long long>(pairs[source[i + 1]]),
                                        static_cast<long long>(pairs[source[i]])));
#endif
    for (; i < whole; ++i)
        std::memcpy(destination + ptrdiff_t{2} * i, &pairs[source[i]], 8);
    if (count % 2 != 0)
        destination[count - 1] = static_cast<uint32_t>(pairs[source[whole]]);
}
