#include "Quantize.h"

bool QuantizeWords(const uint16_t* /*words*/, int32_t /*width*/, int32_t /*height*/, int32_t /*colours*/,
                   bool /*dither*/, std::vector<uint16_t>& palette, std::vector<uint8_t>& indices,
                   std::string& reason)
{
    palette.clear();
    indices.clear();
    reason = "cannot be quantized: this build has no quantizer";
    return false;
}
