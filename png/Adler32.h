#ifndef KUVRO_PNG_ADLER32_H
#define KUVRO_PNG_ADLER32_H

#include <cstddef>
#include <cstdint>

// The Adler-32 checksum of zlib streams, continued from adler over length
// bytes: zlib's adler32() exactly, with a vector loop for the bulk where
// the processor has one (zlib's own adds up one byte at a time).
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t length);

#endif
