#ifndef KUVRO_TESTS_CORE_DECODERFIXTURE_H
#define KUVRO_TESTS_CORE_DECODERFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "Kuvro.h"
#include "TempDir.h"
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

#endif
