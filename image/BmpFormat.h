#ifndef KUVRO_IMAGE_BMPFORMAT_H
#define KUVRO_IMAGE_BMPFORMAT_H

#include <cstdint>

// The parts of the BMP file image the decoder builds: a file header, an
// info header, then the palette (if any) and the rows.
constexpr int32_t kBmpFileHeaderBytes = 14;
constexpr int32_t kBmpInfoHeaderBytes = 40;
constexpr int32_t kBmpPaletteAt = kBmpFileHeaderBytes + kBmpInfoHeaderBytes; // 54
constexpr int32_t kBmpPaletteEntryBytes = 4; // blue, green, red, 0

#endif
