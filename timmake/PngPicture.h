#ifndef KUVRO_TIMMAKE_PNGPICTURE_H
#define KUVRO_TIMMAKE_PNGPICTURE_H

#include "Picture.h"

// Whether data begins with the PNG signature.
bool IsPngFile(const uint8_t* data, size_t length);

// Reads a PNG (libspng: every colour type and bit depth, interlaced or
// not, tRNS applied) into picture. An indexed PNG stays indexed with its
// PLTE in order; a 16-bit channel keeps its high byte. Kuvro's TIM chunk
// is kept in picture.chunk when its CRC is right. With rowsLater, a
// truecolour PNG that is not interlaced keeps its rows in data
// (picture.rows), which must then outlive the picture.
bool ReadPngPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason,
                    size_t maxPixels, bool rowsLater = false);

#endif
