#ifndef KUVRO_FUZZ_REFERENCEBMP_H
#define KUVRO_FUZZ_REFERENCEBMP_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The BMP file image a TIM file must give, worked out the slow and plain
// way, byte by byte from the file layout, sharing no code with the decoder:
// nothing when the file is to be refused.
std::optional<std::vector<uint8_t>> ReferenceBmp(const uint8_t* data, size_t length);

#endif
