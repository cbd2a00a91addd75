#ifndef KUVRO_TESTS_CORE_DECODERFIXTURE_H
#define KUVRO_TESTS_CORE_DECODERFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "Kuvro.h"
#include "TempDir.h"
#include "TimCheck.h"
#include "TimFixture.h"

// Opens TIM bytes through a real file, as every caller does.
class Decoder : public testing::Test {
protected:
    int32_t open(const fixture::Bytes& tim, const std::string& name = "in.tim")
    {
        const std::string path = dir / name;
        writeFile(path, tim);
        return decoder.Open(path.c_str());
    }
    fixture::Bytes image() const { return fixture::Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize); }

    TempDir dir;
    CKuvro decoder;
};

// One small file of each accepted kind.
inline const fixture::Bytes kGood16 = fixture::tim16(2, 2, {1, 2, 3, 4});
inline const fixture::Bytes kGood4 = fixture::timIndexed(8, fixture::rampClut(16), 1, 2, fixture::sequence(4));
inline const fixture::Bytes kGood8 = fixture::timIndexed(9, fixture::rampClut(256), 1, 2, fixture::sequence(4));

// The largest picture a TIM can declare: 32767 x 32767 16-bit pixels,
// about 2 GiB with its header. Writes just the header; the tests make the
// file that long without using the disk (a sparse file).
constexpr size_t kLargestTimLength = 20 + 2 * size_t{32767} * 32767;

inline std::string writeLargestTimHeader(const TempDir& dir)
{
    const std::string path = dir / "huge.tim";
    writeFile(path, fixture::tim16(32767, 32767, {}));
    return path;
}

// A 2048 x 2048 16-bit TIM (8 MiB; 12 MiB as a BMP image) at dir/big.tim.
inline std::string writeBigPicture(const TempDir& dir)
{
    const std::string path = dir / "big.tim";
    writeFile(path, fixture::tim16(2048, 2048, std::vector<uint16_t>(2048 * 2048, 0x7FFF)));
    return path;
}

// For a child process that cannot have the memory: 0 when opening path
// failed and left the decoder's image as before, 12 or 13 when not.
inline int openFailsKeeping(CKuvro& decoder, const std::string& path, const fixture::Bytes& before)
{
    if (decoder.Open(path.c_str()) != 1)
        return 12;
    if (fixture::Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize) != before)
        return 13;
    return 0;
}

// CheckTim as a reader of a file's first bytes does it: from a head of just
// the bytes CheckTimHead asks for, starting from 4, each a copy of its own
// so that a read past it shows under the sanitizers.
inline TimStatus CheckTimFromHead(const fixture::Bytes& tim, TimLayout* layout = nullptr)
{
    size_t have = std::min<size_t>(tim.size(), 4);
    for (int round = 0; round < 8; ++round) {
        const fixture::Bytes head(tim.begin(), tim.begin() + static_cast<std::ptrdiff_t>(have));
        size_t needed = 0;
        TimLayout l;
        const TimStatus status = CheckTimHead(head.data(), head.size(), tim.size(), &l, &needed);
        EXPECT_LE(needed, tim.size());
        if (needed <= have) {
            if (layout != nullptr)
                *layout = l;
            return status;
        }
        have = needed;
    }
    ADD_FAILURE() << "the check from the head never settles";
    return TIM_OK;
}

#endif
