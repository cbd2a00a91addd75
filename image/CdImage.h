#ifndef KUVRO_IMAGE_CDIMAGE_H
#define KUVRO_IMAGE_CDIMAGE_H

#include <cstdint>
#include <memory>

#include "ScanData.h"

// Raw CD images: 2352-byte sectors, each starting with the sync pattern
// 00 FF x 10 00. Mode 1 sectors and Mode 2 Form 1 sectors carry 2048 bytes
// of user data (at 16 and 24); Mode 2 Form 2 sectors (audio and video
// streams) and sectors without the sync pattern carry none that counts.
constexpr uint64_t kCdSectorBytes = 2352;
constexpr uint64_t kCdUserBytes = 2048;

// Whether raw has the size and the first and last sector of a raw image.
bool LooksLikeCdImage(const uint8_t* data, uint64_t size);

// The same for a file of size bytes whose first and last sector start at
// firstSector and lastSector (of each, the first kCdSectorHeaderBytes are
// read, and only when size is a whole number of sectors).
bool LooksLikeCdImage(const uint8_t* firstSector, const uint8_t* lastSector, uint64_t size);

// How many leading bytes of a raw sector CdUserDataAt looks at.
constexpr size_t kCdSectorHeaderBytes = 24;

// Where the 2048 bytes of user data start in the raw sector at sector (its
// first kCdSectorHeaderBytes are read), or 0 when the sector carries none
// that counts.
size_t CdUserDataAt(const uint8_t* sector);

// The user data of the image's Mode 1 and Mode 2 Form 1 sectors, joined in
// sector order.
std::unique_ptr<ScanData> MakeCdScanData(RawBytes raw);

#endif
