#ifndef KUVRO_WEB_COREIMPORTS_H
#define KUVRO_WEB_COREIMPORTS_H

#include <cstddef>
#include <cstdint>

// What the page's JavaScript gives the core (CoreImports.js).
extern "C" {

// Copies count bytes of the file being scanned at offset into out; 0 when
// they cannot be read.
int kuvro_read(double offset, uint8_t* out, size_t count);

// Tells of a TIM found: its place in the data and what the list shows,
// and count runs of raw bytes (offset, length pairs at extents) where the
// bytes to decode it lie in the file.
void kuvro_found(double offset, int kind, int width, int height, int palettes, double bytes, const double* extents,
                 int count);
}

#endif
