#include "PixelConvert.h"

#include <cstddef>

#include "ByteOrder.h"
#include "ColourWord.h"

#if defined(__x86_64__)
#define KUVRO_X86_SIMD 1
#include <immintrin.h>

#include "PixelInterleave.h"
#endif

// The converters that run over whole pictures have a vector loop for the
// bulk and the plain per-element loop for the tail. The vector loops give
// exactly the bytes of the plain one.

namespace {

// source and destination are the same buffer or do not overlap.
void swapNibblesScalar(const uint8_t* source, uint8_t* destination, int32_t from, int32_t count)
{
    for (int32_t i = from; i < count; ++i) {
        const uint8_t b = source[i];
        destination[i] = static_cast<uint8_t>((b << 4) | (b >> 4));
    }
}

void convert15To24Scalar(const uint8_t* source, uint8_t* destination, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        WriteBmpPixel(ReadU16(source), destination);
        source += 2;
        destination += 3;
    }
}

#ifdef KUVRO_X86_SIMD

// Every x86-64 processor has SSE2; SSSE3 and AVX2 are asked for at run time.
bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Returns how many bytes it swapped: count rounded down to 32.
// 16-bit shifts carry bits across byte borders; the masks drop them.
__attribute__((target("avx2"))) inline __m256i swapNibbles32(__m256i v, __m256i low)
{
    return _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(v, low), 4),
                           _mm256_and_si256(_mm256_srli_epi16(v, 4), low));
}

__attribute__((target("avx2"))) int32_t swapNibblesAvx2(const uint8_t* source, uint8_t* destination,
                                                         int32_t count)
{
    const __m256i low = _mm256_set1_epi8(0x0F);
    int32_t i = 0;
    // Four vectors a step: the loads of one overlap the work of the others.
    for (; i + 128 <= count; i += 128) {
        const auto* from = reinterpret_cast<const __m256i*>(source + i);
        auto* to = reinterpret_cast<__m256i*>(destination + i);
        const __m256i a = _mm256_loadu_si256(from);
        const __m256i b = _mm256_loadu_si256(from + 1);
        const __m256i c = _mm256_loadu_si256(from + 2);
        const __m256i d = _mm256_loadu_si256(from + 3);
        _mm256_storeu_si256(to, swapNibbles32(a, low));
        _mm256_storeu_si256(to + 1, swapNibbles32(b, low));
        _mm256_storeu_si256(to + 2, swapNibbles32(c, low));
        _mm256_storeu_si256(to + 3, swapNibbles32(d, low));
    }
    for (; i + 32 <= count; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), swapNibbles32(v, low));
    }
    return i;
}

// Returns how many bytes it swapped: count rounded down to 16.
int32_t swapNibblesSse2(const uint8_t* source, uint8_t* destination, int32_t count)
{
    const __m128i low = _mm_set1_epi8(0x0F);
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i up = _mm_slli_epi16(_mm_and_si128(v, low), 4);
        const __m128i down = _mm_and_si128(_mm_srli_epi16(v, 4), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_or_si128(up, down));
    }
    return i;
}

// Converts 8 colour words per step; returns how many it converted: count
// rounded down to 8.
__attribute__((target("ssse3"))) int32_t convert15To24Ssse3(const uint8_t* source, uint8_t* destination,
                                                            int32_t count)
{
    const __m128i channel = _mm_set1_epi16(0x00F8);
    const __m128i greenHigh = _mm_set1_epi16(static_cast<short>(0xF800));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const __m128i blue = _mm_and_si128(_mm_srli_epi16(x, 7), channel);
        const __m128i green = _mm_and_si128(_mm_slli_epi16(x, 6), greenHigh);
        const __m128i red = _mm_and_si128(_mm_slli_epi16(x, 3), channel);
        // Blue and green (blue | green << 8), then red: b0 g0 r0 b1 g1 r1 ...
        StoreInterleaved24(_mm_or_si128(blue, green), red, destination);
        source += 16;
        destination += 24;
    }
    return i;
}

#endif

} // namespace

void CopySwappedNibbles(const uint8_t* source, uint8_t* destination, int32_t count)
{
    // A count below 1 is outside the contract; it still gives one element,
    // as a loop testing for the end after each element would.
    if (count < 1)
        count = 1;
    int32_t done = 0;
#ifdef KUVRO_X86_SIMD
    done = hasAvx2() ? swapNibblesAvx2(source, destination, count) : 0;
    done += swapNibblesSse2(source + done, destination + done, count - done);
#endif
    swapNibblesScalar(source, destination, done, count);
}

void Convert15To24(const uint8_t* source, uint8_t* destination, int16_t count)
{
    const int32_t n = count < 1 ? 1 : count;
    int32_t done = 0;
#ifdef KUVRO_X86_SIMD
    if (hasSsse3())
        done = convert15To24Ssse3(source, destination, n);
#endif
    convert15To24Scalar(source + ptrdiff_t{2} * done, destination + ptrdiff_t{3} * done, n - done);
}

void ConvertClut(const uint8_t* source, uint8_t* destination, int16_t count)
{
    int32_t i = 0;
    do {
        WriteBmpPixel(ReadU16(source), destination);
        destination[3] = 0;
        source += 2;
        destination += 4;
    } while (++i < count);
}
