#ifndef KUVRO_IMAGE_PIXELCONVERT_H
#define KUVRO_IMAGE_PIXELCONVERT_H

#include <cstdint>

// Row converters. Colour words are read little-endian from byte pointers, so
// sources at odd offsets are fine. Each processes at least one element: a
// count below 1 is outside their contract.

// Exchanges the two 4-bit halves of each of count bytes in place.
void SwapNibbles(uint8_t* buffer, int32_t count);

// The same into another buffer, in one pass: destination gets count bytes
// of source with their halves exchanged. The two do not overlap, or are the
// same buffer.
void CopySwappedNibbles(const uint8_t* source, uint8_t* destination, int32_t count);

// Converts count 15-bit colour words into 3-byte pixels (blue, green, red),
// each 5-bit channel v becoming v * 8.
void Convert15To24(const uint8_t* source, uint8_t* destination, int16_t count);

// Row converters into 32-bit screen pixels (0xFFRRGGBB in a 32-bit word),
// for a view that paints a picture kept at its file's depth. count may be 0.

// count 3-byte pixels (blue, green, red) into count screen pixels.
void BgrToScreen(const uint8_t* source, uint32_t* destination, int32_t count);

// count 8-bit indices into count screen pixels through colours, a table of
// 256 screen pixels.
void IndicesToScreen(const uint8_t* source, const uint32_t* colours, uint32_t* destination, int32_t count);

// 4-bit rows (two pixels a byte) turn into screen pixels a byte at a time
// through a table of pixel pairs: pairs[b] holds the screen pixels of both
// pixels of byte b, the left one in the low 32 bits.
enum class NibbleOrder {
    LeftInHighHalf,  // BMP rows
    LeftInLowHalf,   // TIM rows
};

// Fills pairs (256 entries) from colours, a table of 16 screen pixels.
void NibblePairs(const uint32_t* colours, NibbleOrder order, uint64_t* pairs);

// count pixels of a 4-bit row, from pixel first (0 or more) on, into count
// screen pixels through pairs (see NibblePairs). Reads only the bytes that
// hold those pixels.
void NibblesToScreen(const uint8_t* row, int32_t first, const uint64_t* pairs, uint32_t* destination,
                     int32_t count);

#endif
