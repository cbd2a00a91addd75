/*
 * Builds integers from bytes lowest first, whatever the host's byte order.
 */
#ifndef KUVRO_IMAGE_BYTEORDER_H
#define KUVRO_IMAGE_BYTEORDER_H

#include <cstdint>

// Little-endian field readers for an unaligned buffer.
inline uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32(const uint8_t* p)
{
    // Widening each byte before shifting keeps p[3] << 24 out of signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

#endif
