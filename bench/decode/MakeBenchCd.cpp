// Writes a raw CD image for timing kuvro-convert --into, and the pictures
// to put into it:
//   kuvro-bench-cd IMAGE FOLDER [MIB] [COUNT]
// IMAGE: MIB mebibytes (default 700) of Mode 2 Form 1 sectors of noise with
// valid EDC and ECC, and COUNT (default 100) 4-bit 256 x 256 TIMs spread
// through the user data, each across sector boundaries. FOLDER gets each
// TIM with every pixel changed, named as --scan names it: disc@OFFSET.tim.

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CdSectorCode.h"
#include "TimFixture.h"

namespace {

constexpr size_t kSector = 2352;
constexpr size_t kUser = 2048;

bool writeAll(std::FILE* file, const uint8_t* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, file) == count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: kuvro-bench-cd IMAGE FOLDER [MIB] [COUNT]\n");
        return 2;
    }
    const uint64_t mib = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 700;
    const size_t count = argc > 4 ? static_cast<size_t>(std::strtoul(argv[4], nullptr, 10)) : 100;
    const uint64_t sectors = (mib << 20) / kSector;
    const uint64_t userBytes = sectors * kUser;

    std::mt19937 random(2352);
    std::vector<uint16_t> clut(16);
    for (uint16_t& c : clut)
        c = static_cast<uint16_t>(random());
    fixture::Bytes pixels(128 * 256);
    for (uint8_t& p : pixels)
        p = static_cast<uint8_t>(random());
    const fixture::Bytes tim = fixture::timIndexed(8, clut, 64, 256, pixels); // 64 words: 256 pixels
    fixture::Bytes edited = tim;
    for (size_t i = tim.size() - pixels.size(); i < edited.size(); ++i)
        edited[i] ^= 0x11;

    // The TIMs' user offsets: evenly spread, a multiple of 4, off the
    // sector boundaries.
    std::vector<uint64_t> offsets;
    const uint64_t every = userBytes / (count + 1);
    for (size_t i = 1; i <= count; ++i)
        offsets.push_back((every * i + 1000) / 4 * 4);

    std::FILE* image = std::fopen(argv[1], "wb");
    if (image == nullptr) {
        std::fprintf(stderr, "kuvro-bench-cd: cannot write %s\n", argv[1]);
        return 1;
    }
    fixture::Bytes sector(kSector);
    size_t next = 0; // the next TIM to place
    for (uint64_t s = 0; s < sectors; ++s) {
        for (size_t i = 16; i < kSector; i += 4) {
            const uint32_t r = static_cast<uint32_t>(random()) & 0x0F0F0F0Fu; // no 0x10 bytes: no false TIMs
            std::memcpy(&sector[i], &r, 4);
        }
        std::memset(&sector[1], 0xFF, 10);
        sector[0] = sector[11] = 0;
        const uint64_t lba = s + 150;
        sector[12] = static_cast<uint8_t>(lba / 4500);
        sector[13] = static_cast<uint8_t>(lba / 75 % 60);
        sector[14] = static_cast<uint8_t>(lba % 75);
        sector[15] = 2;
        sector[16] = sector[20] = 0;
        sector[17] = sector[21] = 0;
        sector[18] = sector[22] = 0x08;
        sector[19] = sector[23] = 0;
        // The parts of TIMs that fall into this sector's user data.
        const uint64_t from = s * kUser;
        for (size_t t = next; t < offsets.size() && offsets[t] < from + kUser; ++t) {
            const uint64_t start = std::max(offsets[t], from);
            const uint64_t end = std::min<uint64_t>(offsets[t] + tim.size(), from + kUser);
            if (start < end)
                std::memcpy(&sector[24 + (start - from)], &tim[start - offsets[t]], end - start);
        }
        while (next < offsets.size() && offsets[next] + tim.size() <= from + kUser)
            ++next;
        RebuildCdSectorCode(sector.data());
        if (!writeAll(image, sector.data(), kSector)) {
            std::fprintf(stderr, "kuvro-bench-cd: cannot write %s\n", argv[1]);
            return 1;
        }
    }
    if (std::fclose(image) != 0)
        return 1;
    for (uint64_t at : offsets) {
        char name[64];
        std::snprintf(name, sizeof name, "/disc@%08" PRIx64 ".tim", at);
        std::FILE* picture = std::fopen((std::string(argv[2]) + name).c_str(), "wb");
        if (picture == nullptr || !writeAll(picture, edited.data(), edited.size()) || std::fclose(picture) != 0) {
            std::fprintf(stderr, "kuvro-bench-cd: cannot write into %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
