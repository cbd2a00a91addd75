#ifndef KUVRO_PNG_PNGCODING_H
#define KUVRO_PNG_PNGCODING_H

#include "PngRows.h"

// How a picture's rows are written: the filter every row gets, and whether
// deflate looks only for runs of one byte repeated (zlib's Z_RLE strategy)
// rather than for matches anywhere in its window.
struct RowCoding {
    RowFilter filter = RowFilter::NONE;
    bool runsOnly = false;
};

// Picks the coding for the whole picture from a sample of its rows, on up
// to threads threads; the choice does not depend on their number.
RowCoding ChooseRowCoding(const PngRows& rows, unsigned threads);

// zlib's level and strategy for the coding's deflate in bands.
int DeflateLevel(const RowCoding& coding);
int DeflateStrategy(const RowCoding& coding);

// libdeflate's level for the coding's deflate in one piece (never runs only).
int OnePieceLevel(const RowCoding& coding);

#endif
