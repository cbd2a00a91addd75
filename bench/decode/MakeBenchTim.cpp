// Writes one benchmark picture as a TIM file, for timing whole processes:
//   kuvro-bench-tim KIND PATH
// KIND: 16-bit, 4-bit or 8-bit (the pictures of the decoder's benchmarks),
// or 16-bit-smooth or 16-bit-grainy (2048 x 2048 natural pictures).

#include <cstdio>
#include <cstring>

#include "BenchImages.h"
#include "FileHelpers.h"
#include "NaturalPicture.h"

int main(int argc, char** argv)
{
    const BenchKind* kind = argc == 3 ? findBenchKind(argv[1]) : nullptr;
    const bool smooth = argc == 3 && std::strcmp(argv[1], "16-bit-smooth") == 0;
    const bool grainy = argc == 3 && std::strcmp(argv[1], "16-bit-grainy") == 0;
    if (kind == nullptr && !smooth && !grainy) {
        std::fprintf(stderr, "usage: kuvro-bench-tim 16-bit|4-bit|8-bit|16-bit-smooth|16-bit-grainy PATH\n");
        return 2;
    }
    const fixture::Bytes tim = kind != nullptr
        ? makeBenchTim(*kind)
        : fixture::tim16(2048, kBenchRows, natural::pictureWords(2048, kBenchRows, grainy));
    if (WriteFileBytes(argv[2], tim.data(), static_cast<int32_t>(tim.size())) != WRITE_OK) {
        std::fprintf(stderr, "kuvro-bench-tim: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
