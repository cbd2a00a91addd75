#ifndef KUVRO_PLATFORM_QT_SCREENPIXELS_H
#define KUVRO_PLATFORM_QT_SCREENPIXELS_H

#include <cstdint>

// Row converters into 32-bit screen pixels (0xFFRRGGBB in a 32-bit word),
// for a view that paints a picture kept at its file's depth (QtBitmap).
// count may be 0.

// count 3-byte pixels (blue, green, red) into count screen pixels.
void BgrToScreen(const uint8_t* source, uint32_t* destination, int32_t count);

// count 8-bit indices into count screen pixels through colours, a table of
// 256 screen pixels.
void IndicesToScreen(const uint8_t* source, const uint32_t* colours, uint32_t* destination, int32_t count);

// 4-bit rows (two pixels a byte, the left one in the high half, as in BMP
// rows) turn into screen pixels a byte at a time through a table of pixel
// pairs: pairs[b] holds the screen pixels of both pixels of byte b, the
// left one in the low 32 bits.

// Fills pairs (256 entries) from colours, a table of 16 screen pixels.
void NibblePairs(const uint32_t* colours, uint64_t* pairs);

// count pixels of a 4-bit row, from pixel first (0 or more) on, into count
// screen pixels through pairs (see NibblePairs). Reads only the bytes that
// hold those pixels.
void NibblesToScreen(const uint8_t* row, int32_t first, const uint64_t* pairs, uint32_t* destination,
                     int32_t count);

#endif
