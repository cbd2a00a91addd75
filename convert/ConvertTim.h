#ifndef KUVRO_CONVERT_CONVERTTIM_H
#define KUVRO_CONVERT_CONVERTTIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "TimBuild.h"

// -t tim: reads the PNG or BMP picture at path and makes its TIM file's
// bytes into tim. false with a reason for the user; warning, when not
// empty, is a line to tell even so.
bool MakeTimOfPicture(const char* path, const TimMakeOptions& options, std::vector<uint8_t>& tim,
                      std::string& reason, std::string& warning);

#endif
