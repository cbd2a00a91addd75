// Writes one benchmark picture as a TIM file, for timing whole processes:
//   kuvro-bench-tim KIND PATH    (KIND: 16-bit, 4-bit or 8-bit)

#include <cstdio>

#include "BenchImages.h"
#include "FileHelpers.h"

int main(int argc, char** argv)
{
    const BenchKind* kind = argc == 3 ? findBenchKind(argv[1]) : nullptr;
    if (kind == nullptr) {
        std::fprintf(stderr, "usage: kuvro-bench-tim 16-bit|4-bit|8-bit PATH\n");
        return 2;
    }
    const fixture::Bytes tim = makeBenchTim(*kind);
    if (WriteFileBytes(argv[2], tim.data(), static_cast<int32_t>(tim.size())) != WRITE_OK) {
        std::fprintf(stderr, "kuvro-bench-tim: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
