#ifndef KUVRO_IMAGE_PIXELINTERLEAVE_H
#define KUVRO_IMAGE_PIXELINTERLEAVE_H

// The vector step the 3-byte pixel converters share (x86-64 only).

#include <cstdint>

#include <immintrin.h>

// Stores 8 pixels of 3 bytes from 16-bit lanes: pairs holds the first two
// bytes of each pixel (low byte first), singles the third in its lanes'
// low bytes. Writes 24 bytes at destination.
__attribute__((target("ssse3"))) inline void StoreInterleaved24(__m128i pairs, __m128i singles, uint8_t* destination)
{
    // The bytes p0 q0 p1 q1 ... and s0 0 s1 0 ... become p0 q0 s0 p1 q1 s1
    // ..., the first 16 bytes and then the last 8.
    const __m128i firstFromPairs = _mm_setr_epi8(0, 1, -1, 2, 3, -1, 4, 5, -1, 6, 7, -1, 8, 9, -1, 10);
    const __m128i firstFromSingles = _mm_setr_epi8(-1, -1, 0, -1, -1, 2, -1, -1, 4, -1, -1, 6, -1, -1, 8, -1);
    const __m128i lastFromPairs = _mm_setr_epi8(11, -1, 12, 13, -1, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i lastFromSingles = _mm_setr_epi8(-1, 10, -1, -1, 12, -1, -1, 14, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i first =
        _mm_or_si128(_mm_shuffle_epi8(pairs, firstFromPairs), _mm_shuffle_epi8(singles, firstFromSingles));
    const __m128i last = _mm_or_si128(_mm_shuffle_epi8(pairs, lastFromPairs), _mm_shuffle_epi8(singles, lastFromSingles));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + 16), last);
}

#endif
