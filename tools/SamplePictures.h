#ifndef KUVRO_TOOLS_SAMPLEPICTURES_H
#define KUVRO_TOOLS_SAMPLEPICTURES_H

#include <cstdint>
#include <vector>

// The pictures bundled in samples/, each drawn in integer arithmetic only,
// so every machine writes the same bytes.
struct SamplePicture {
    const char* fileName;
    const char* description;
    std::vector<uint8_t> (*make)();
};

const std::vector<SamplePicture>& SamplePictures();

#endif
