#ifndef KUVRO_PNG_PNGONEPIECE_H
#define KUVRO_PNG_PNGONEPIECE_H

#include <cstdint>
#include <vector>

#include "PngCoding.h"
#include "PngRows.h"

// The image data of a PNG (the zlib stream its IDAT chunks carry) deflated
// in one piece by libdeflate: every row is filtered into one buffer first,
// since libdeflate takes its input whole. Where the picture fits, this takes
// a third to two thirds of the processor time zlib takes for as few bytes,
// on one thread; larger pictures, and codings of runs only (which libdeflate
// does not have), are left to zlib.

// Whether the picture's filtered rows are few enough to be held at once.
bool FitsInOnePiece(const PngRows& rows);

// The stream, header and checksum included. false when memory ran out.
bool DeflateInOnePiece(const PngRows& rows, const RowCoding& coding, std::vector<uint8_t>& stream);

#endif
