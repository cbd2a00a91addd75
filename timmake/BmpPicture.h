#ifndef KUVRO_TIMMAKE_BMPPICTURE_H
#define KUVRO_TIMMAKE_BMPPICTURE_H

#include "Picture.h"

// Whether data begins as a BMP file does ("BM").
bool IsBmpFile(const uint8_t* data, size_t length);

// Reads an uncompressed BMP: 1, 4 and 8-bit indexed, 24-bit, and 32-bit
// (BI_RGB, whose fourth byte is unused, or BI_BITFIELDS with the usual
// byte masks, whose alpha mask, when given, is alpha), rows bottom-up or
// top-down. Anything else is refused with the reason.
bool ReadBmpPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason,
                    size_t maxPixels);

#endif
