#ifndef KUVRO_WEB_CORERGBA_H
#define KUVRO_WEB_CORERGBA_H

#include <cstdint>

#include "PixelExpand.h"
#include "TimCheck.h"

// The picture of a checked TIM file as rows of red, green, blue and alpha
// bytes, top row first, 4 x layout.width x layout.h bytes at out: the
// colours and alpha of the PNG that TimPng makes with the same palette and
// alpha mode.
void MakeRgba(const uint8_t* file, const TimLayout& layout, int32_t palette, AlphaMode alpha, uint8_t* out);

#endif
