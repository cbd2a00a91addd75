#ifndef KUVRO_TIMMAKE_QUANTIZE_H
#define KUVRO_TIMMAKE_QUANTIZE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reduces a picture of TIM colour words (15-bit BGR with the STP bit, one
// per pixel, rows top-down) to at most colours (16 or 256; 2 to 256 are
// taken) palette words and one index per pixel. The same words give the
// same palette and indices on every run, thread count and platform.
// - A picture of no more different words than colours keeps them exactly,
//   in order of first appearance.
// - Otherwise 0x0000 (transparent on the console), when the picture has
//   it, is entry 0 and only its pixels take it; the other entries are the
//   picture's colours reduced (Leptonica's median cut, then k-means), each
//   with the STP bit most of its pixels have, and black without it becomes
//   0x8000. Entries no pixel takes are left out.
// dither spreads each pixel's error to its neighbours (Floyd-Steinberg).
// false with a reason for the user when it cannot be done.
bool QuantizeWords(const uint16_t* words, int32_t width, int32_t height, int32_t colours, bool dither,
                   std::vector<uint16_t>& palette, std::vector<uint8_t>& indices, std::string& reason);

#endif
