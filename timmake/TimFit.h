#ifndef KUVRO_TIMMAKE_TIMFIT_H
#define KUVRO_TIMMAKE_TIMFIT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Picture.h"
#include "PixelExpand.h"
#include "TimCheck.h"

// Puts picture into tim, a TIM that CheckTim accepted as layout, whose
// kind, size, places and every other byte stay as they are. The picture
// must have the TIM's width and height.
// - 16-bit kind: each pixel's colour word (WordOf in mode).
// - 4/8-bit kind, indexed picture: its indices as they are (each below
//   16 or 256); its palette replaces palette n's first entries. An entry
//   that looks in mode as the word it replaces keeps that word, so that a
//   palette left alone stays byte for byte what it was, STP bits and all.
// - 4/8-bit kind, truecolour picture: each pixel becomes the first entry
//   of palette n that looks as it does in mode; a colour found in no entry
//   refuses the picture, with the count of such colours and the first
//   pixel's place.
// A truecolour picture whose rows are still in its file (picture.rows)
// has them read here: straight into a 16-bit TIM's words.
// false with a reason for the user; tim is then partly written.
bool FitPicture(const Picture& picture, std::vector<uint8_t>& tim, const TimLayout& layout, int32_t n,
                AlphaMode mode, std::string& reason);

// Writes one index per pixel as the TIM's rows (4-bit: the left pixel in
// the low half of each byte).
void WriteTimIndices(const uint8_t* indices, std::vector<uint8_t>& tim, const TimLayout& layout);

// A number as people read it: 1024 is "1,024".
std::string GroupedNumber(uint64_t n);

#endif
