#ifndef KUVRO_PNG_PNGBANDS_H
#define KUVRO_PNG_PNGBANDS_H

#include <cstddef>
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

// Filtered bytes per band, about: small enough to share a picture out to a
// few threads, large enough that the few bytes each band costs (the flush,
// the deflate state started again) stay under 0.1 %, and that priming each
// band with the window before it costs little.
constexpr size_t kPngBandBytes = size_t{1024} * 1024;

// Whether the picture is big enough to be deflated in more than one band.
bool WantsBands(const PngRows& rows);

// The stream in pieces, one per band: the first begins with the zlib header,
// the last ends with the checksum. threads: at most this many threads work
// on it, the caller's included. The picture has at least one row. false
// when memory ran out. bandBytes other than kPngBandBytes (at least 1) are
// for the tests, to see many bands in a small picture.
bool DeflateInBands(const PngRows& rows, const RowCoding& coding, unsigned threads,
                    std::vector<std::vector<uint8_t>>& pieces, size_t bandBytes = kPngBandBytes);

#endif
