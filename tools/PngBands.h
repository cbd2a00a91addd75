#ifndef KUVRO_TOOLS_PNGBANDS_H
#define KUVRO_TOOLS_PNGBANDS_H

#include <cstdint>
#include <vector>

#include "PngCoding.h"
#include "PngRows.h"

// The image data of a PNG (the zlib stream its IDAT chunks carry), deflated
// in bands of rows on several threads, as pigz does for gzip: each band is
// raw deflate data primed with the 32 KiB of filtered rows before it and
// ended on a byte boundary with a sync flush, so that the bands joined make
// one stream; its checksum is combined from the bands' own. zlib's settings
// are libspng's but for the level and, with runs only, the strategy. The bytes depend on the picture only,
// never on the number of threads.

// Whether the picture is big enough to be deflated in more than one band.
bool WantsBands(const PngRows& rows);

// The stream in pieces, one per band: the first begins with the zlib header,
// the last ends with the checksum. threads: at most this many threads work
// on it, the caller's included. false when memory ran out.
bool DeflateInBands(const PngRows& rows, const RowCoding& coding, unsigned threads,
                    std::vector<std::vector<uint8_t>>& pieces);

#endif
