#ifndef KUVRO_TIMMAKE_QUANTIZE_H
#define KUVRO_TIMMAKE_QUANTIZE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reduces a picture of TIM colour words (15-bit BGR with the STP bit, one
// per pixel, rows top-down) to at most colours (16 or 256) palette words
// and one index per pixel. The same words give the same palette and
// indices on every run, thread count and platform. dither spreads each
// pixel's error to its neighbours. false with a reason for the user when
// it cannot be done.
bool QuantizeWords(const uint16_t* words, int32_t width, int32_t height, int32_t colours, bool dither,
                   std::vector<uint16_t>& palette, std::vector<uint8_t>& indices, std::string& reason);

#endif
