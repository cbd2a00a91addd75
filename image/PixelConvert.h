#ifndef KUVRO_IMAGE_PIXELCONVERT_H
#define KUVRO_IMAGE_PIXELCONVERT_H

#include <cstdint>

// Converters from TIM rows and colour tables to BMP rows and palettes.
// Colour words are read little-endian from byte pointers, so sources at odd
// offsets are fine. Each processes at least one element: a count below 1 is
// outside their contract.

// Exchanges the two 4-bit halves of each of count bytes, in one pass:
// destination gets count bytes of source with their halves exchanged. The
// two do not overlap, or are the same buffer (the bytes swapped in place).
void CopySwappedNibbles(const uint8_t* source, uint8_t* destination, int32_t count);

// Converts count 15-bit colour words into 3-byte pixels (blue, green, red),
// each 5-bit channel v becoming v * 8.
void Convert15To24(const uint8_t* source, uint8_t* destination, int16_t count);

// Converts count colour words into 4-byte palette entries (blue, green,
// red, 0).
void ConvertClut(const uint8_t* source, uint8_t* destination, int16_t count);

#endif
