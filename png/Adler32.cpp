#include "Adler32.h"

#include <algorithm>

#include <zlib.h>

#if defined(__x86_64__)
#define KUVRO_X86_SIMD 1
#include <immintrin.h>
#endif

namespace {

#ifdef KUVRO_X86_SIMD

constexpr uint32_t kBase = 65521; // the largest prime below 65536
// The most bytes whose sums cannot overflow 32 bits before they are
// reduced: 255 n (n + 1) / 2 + (n + 1) (kBase - 1) < 2^32 (zlib's NMAX).
constexpr size_t kMostBeforeReducing = 5552;

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Adds up 32 bytes per step; returns how many it took: length rounded down
// to 32. s1 is the sum of the bytes, s2 the sum of s1 after each byte.
__attribute__((target("ssse3"))) size_t addUpSsse3(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t length)
{
    constexpr size_t kStep = 32;
    // Byte i of a step counts 32 - i times towards s2.
    const __m128i firstWeights =
        _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i lastWeights = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    size_t steps = length / kStep;
    const size_t taken = steps * kStep;
    while (steps > 0) {
        const size_t n = std::min(steps, kMostBeforeReducing / kStep);
        steps -= n;
        // s1 before each step, summed: s2 gains 32 times it.
        __m128i before = _mm_setr_epi32(static_cast<int>(s1 * n), 0, 0, 0);
        __m128i sum = zero;
        __m128i weighted = _mm_setr_epi32(static_cast<int>(s2), 0, 0, 0);
        for (size_t k = 0; k < n; ++k) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
            before = _mm_add_epi32(before, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(first, zero));
            sum = _mm_add_epi32(sum, _mm_sad_epu8(last, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(first, firstWeights), ones));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(last, lastWeights), ones));
            data += kStep;
        }
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(before, 5));
        // The lanes added up; the true sums fit in 32 bits (see above).
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(2, 3, 0, 1)));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(1, 0, 3, 2)));
        s1 = (s1 + static_cast<uint32_t>(_mm_cvtsi128_si32(sum))) % kBase;
        s2 = static_cast<uint32_t>(_mm_cvtsi128_si32(weighted)) % kBase;
    }
    return taken;
}

#endif

} // namespace

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t length)
{
#ifdef KUVRO_X86_SIMD
    if (hasSsse3() && length >= 64) {
        uint32_t s1 = adler & 0xFFFF;
        uint32_t s2 = adler >> 16;
        const size_t taken = addUpSsse3(s1, s2, data, length);
        adler = s1 | s2 << 16;
        data += taken;
        length -= taken;
    }
#endif
    // The rest (or all) by zlib, in pieces its length type holds.
    while (length > 0) {
        const size_t part = std::min<size_t>(length, uInt{1} << 30);
        adler = static_cast<uint32_t>(adler32(adler, data, static_cast<uInt>(part)));
        data += part;
        length -= part;
    }
    return adler;
}
