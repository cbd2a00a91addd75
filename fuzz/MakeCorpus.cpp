// Writes the fuzzer's seed corpus: tiny TIM files of each accepted kind,
// the layouts that are easy to get wrong, and a few that must be refused.
//   kuvro-fuzz-corpus DIR

#include <cstdio>
#include <string>
#include <vector>

#include "FileHelpers.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

// A seed file: the name it gets inside DIR and the bytes written to it.
struct Seed {
    const char* name;
    Bytes bytes;
};

// n distinct 16-bit words, word i being i * 0x0421 + (i << 12); for example, i = 2 gives 0x0842 +
// 0x2000 = 0x2842.
std::vector<uint16_t> colours(size_t n)
{
    std::vector<uint16_t> c;
    for (size_t i = 0; i < n; ++i)
        c.push_back(static_cast<uint16_t>(i * 0x0421 + (i << 12)));
    return c;
}

// good16, good4 and good8 are built once so that the trailing seed and the refused seeds made from
// them with withWord and cut start from a file that is otherwise accepted.
std::vector<Seed> seeds()
{
    const Bytes good16 = tim16(3, 2, colours(6));
    const Bytes good4 = timIndexed(8, rampClut(16), 3, 4, sequence(24));
    const Bytes good8 = timIndexed(9, rampClut(256), 5, 3, sequence(30));
    // A copy of good16 with three extra bytes after its end.
    Bytes trailing = good16;
    trailing.insert(trailing.end(), {1, 2, 3});
    return {
        {"16bit-1x1.tim", tim16(1, 1, {0x7FFF})},
        {"16bit-3x2-odd-width.tim", good16},
        {"16bit-17x3-long-rows.tim", tim16(17, 3, colours(51))},
        {"16bit-no-rows.tim", tim16(4, 0, {})},
        {"16bit-trailing-bytes.tim", trailing},
        {"4bit-3x4.tim", good4},
        {"4bit-clut-length-0.tim", timIndexed(8, rampClut(16), 2, 2, sequence(8), 0)},
        {"4bit-odd-clut-length.tim", timIndexed(8, rampClut(16), 2, 2, sequence(8), 45)},
        {"8bit-5x3.tim", good8},
        {"8bit-short-clut.tim", timIndexed(9, rampClut(16), 4, 2, sequence(16 + 512))},
        {"8bit-wide-row.tim", timIndexed(9, rampClut(256), 40, 1, sequence(80, 0x35))},
        {"refused-empty.tim", Bytes()},
        {"refused-not-tim.tim", withWord(good16, 0, 0x11)},
        {"refused-version-byte.tim", withWord(good16, 0, 0x0110)},
        {"refused-flags-3.tim", withWord(good16, 4, 3)},
        {"refused-flags-10.tim", withWord(good16, 4, 10)},
        {"refused-header-only.tim", cut(good16, 8)},
        {"refused-short-pixels.tim", cut(good16, good16.size() - 1)},
        {"refused-short-palette.tim", cut(good8, 100)},
        {"refused-clut-past-end.tim", withWord(good4, 8, 0x7FFFFFF0)},
        {"refused-zero-width.tim", tim16(0, 1, {})},
        {"refused-negative-height.tim", tim16(1, -1, {1})},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output directory, is needed; anything else prints the usage and
    // exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kuvro-fuzz-corpus DIR\n");
        return 2;
    }
    for (const Seed& seed : seeds()) {
        // The seed name is joined to DIR with a '/'.
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        // The size is cast to int32_t for WriteFileBytes. The first failed write stops the run
        // with status 1, and the seeds written before it stay on disk.
        if (WriteFileBytes(path.c_str(), seed.bytes.data(), static_cast<int32_t>(seed.bytes.size())) != WRITE_OK) {
            std::fprintf(stderr, "kuvro-fuzz-corpus: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
