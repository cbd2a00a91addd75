// The EDC and ECC of raw CD sectors, checked by the verifier of
// CdSectorVerifier.h, which shares nothing with the encoder; besides, the
// parity the encoder makes must be the remainder of a division by the
// codes' generator polynomial.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CdSectorCode.h"
#include "CdSectorVerifier.h"

namespace {

using Sector = std::vector<uint8_t>;
using namespace cdverify;

// The two parity symbols of data as the remainder of d(x) x^2 divided by
// the generator g(x) = (x + 1)(x + a) = x^2 + 3x + 2.
std::pair<uint8_t, uint8_t> parityByDivision(const std::vector<uint8_t>& data)
{
    uint8_t r1 = 0; // coefficient of x
    uint8_t r0 = 0; // of 1
    for (uint8_t d : data) {
        const uint8_t top = static_cast<uint8_t>(d ^ r1);
        r1 = static_cast<uint8_t>(r0 ^ gfTimes(top, 3));
        r0 = gfTimes(top, 2);
    }
    return {r1, r0};
}

Sector randomSector(int mode, uint8_t submode, unsigned seed)
{
    std::mt19937 random(seed);
    Sector s(kCdSectorSize);
    for (uint8_t& b : s)
        b = static_cast<uint8_t>(random());
    std::memset(&s[0], 0xFF, 12);
    s[0] = s[11] = 0;
    s[15] = static_cast<uint8_t>(mode);
    if (mode == 2) {
        s[18] = s[22] = submode;
    } else {
        std::memset(&s[2068], 0, 8);
    }
    return s;
}

struct SectorCase {
    const char* name;
    int mode;
    uint8_t submode;
    bool rebuilt;
};

const SectorCase kSectorCases[] = {
    {"Mode1", 1, 0, true},
    {"Mode2Form1", 2, 0x08, true},
    {"Mode2Form1NoSubmodeBits", 2, 0x00, true},
    {"Mode2Form2", 2, 0x20, false},
    {"Mode0", 0, 0, false},
    {"Mode3", 3, 0, false},
};

class CdSectorCodes : public testing::TestWithParam<SectorCase> {};

TEST_P(CdSectorCodes, RebuiltSectorVerifiesAndKeepsEverythingElse)
{
    const SectorCase& c = GetParam();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const Sector before = randomSector(c.mode, c.submode, seed);
        Sector after = before;
        ASSERT_EQ(RebuildCdSectorCode(after.data()), c.rebuilt);
        if (!c.rebuilt) {
            EXPECT_EQ(after, before) << "a sector without codes of its own is left alone";
            continue;
        }
        EXPECT_EQ(verify(after), "") << "seed " << seed;
        const size_t codeFrom = c.mode == 1 ? 2064 : 2072;
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<long>(codeFrom), after.begin()))
            << "only the codes change";
        if (c.mode == 1) {
            EXPECT_TRUE(std::equal(&before[2068], &before[2076], &after[2068])) << "the zero bytes stay";
        }
        // The same sector with any one byte changed no longer verifies,
        // and becomes right again when rebuilt.
        for (size_t at : {size_t{16}, size_t{24}, size_t{1000}, codeFrom - 1, codeFrom, size_t{2100}, size_t{2351}}) {
            Sector broken = after;
            broken[at] ^= 0x5A;
            EXPECT_NE(verify(broken), "") << "byte " << at;
            if (at < codeFrom) {
                ASSERT_TRUE(RebuildCdSectorCode(broken.data()));
                EXPECT_EQ(verify(broken), "") << "byte " << at;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CdSectorCodes, testing::ValuesIn(kSectorCases), CaseName());

TEST(CdSectorCode, Mode2Form1HeaderIsTakenAsZero)
{
    Sector a = randomSector(2, 0x08, 7);
    Sector b = a;
    b[12] ^= 0x33; // another address: the ECC must not change
    b[13] ^= 0x01;
    ASSERT_TRUE(RebuildCdSectorCode(a.data()));
    ASSERT_TRUE(RebuildCdSectorCode(b.data()));
    EXPECT_TRUE(std::equal(&a[2072], &a[2352], &b[2072]));
    EXPECT_EQ(b[12], a[12] ^ 0x33) << "the header itself stays";
    // Mode 1 covers its header.
    Sector c = randomSector(1, 0, 7);
    Sector d = c;
    d[12] ^= 0x33;
    ASSERT_TRUE(RebuildCdSectorCode(c.data()));
    ASSERT_TRUE(RebuildCdSectorCode(d.data()));
    EXPECT_FALSE(std::equal(&c[2076], &c[2352], &d[2076]));
}

TEST(CdSectorCode, EdcKnownValuesAndEdcStoredLittleEndian)
{
    // The catalogued check value of this CRC (CRC-32/CD-ROM-EDC) for the
    // nine digits, and zero for nothing and for zeros.
    const char digits[] = "123456789";
    EXPECT_EQ(CdEdc(reinterpret_cast<const uint8_t*>(digits), 9), 0x6EC2EDC4u);
    EXPECT_EQ(edcRemainder(reinterpret_cast<const uint8_t*>(digits), 9), 0x6EC2EDC4u);
    EXPECT_EQ(CdEdc(nullptr, 0), 0u);
    const Sector zeros(2064, 0);
    EXPECT_EQ(CdEdc(zeros.data(), zeros.size()), 0u);

    Sector s = randomSector(1, 0, 3);
    ASSERT_TRUE(RebuildCdSectorCode(s.data()));
    EXPECT_EQ(storedWord(s, 2064), edcRemainder(s.data(), 2064));
    Sector f = randomSector(2, 0, 3);
    ASSERT_TRUE(RebuildCdSectorCode(f.data()));
    EXPECT_EQ(storedWord(f, 2072), edcRemainder(&f[16], 2056));
}

TEST(CdSectorCode, ParityIsTheRemainderByTheGenerator)
{
    Sector s = randomSector(1, 0, 11);
    ASSERT_TRUE(RebuildCdSectorCode(s.data()));
    for (int b = 0; b < 2; ++b) {
        for (int c = 0; c < 43; ++c) {
            const std::vector<uint8_t> v = gather(s, pVector(c, b), false);
            const auto parity = parityByDivision(std::vector<uint8_t>(v.begin(), v.begin() + 24));
            EXPECT_EQ(std::make_pair(v[24], v[25]), parity) << "P column " << c;
        }
        for (int d = 0; d < 26; ++d) {
            const std::vector<uint8_t> v = gather(s, qVector(d, b), false);
            const auto parity = parityByDivision(std::vector<uint8_t>(v.begin(), v.begin() + 43));
            EXPECT_EQ(std::make_pair(v[43], v[44]), parity) << "Q diagonal " << d;
        }
    }
}

// A sector of zeros but for its sync and Mode 1 header at 00:02:00: the
// codes are linear, so a header alone gives the same parity as that header
// in a sector of nothing else, and the data parts give none.
TEST(CdSectorCode, LinearInTheData)
{
    Sector header = randomSector(1, 0, 1);
    std::memset(&header[16], 0, kCdSectorSize - 16);
    header[12] = 0x00;
    header[13] = 0x02;
    header[14] = 0x00;
    Sector data = randomSector(1, 0, 5);
    std::memset(&data[0], 0, 16);
    Sector both = data;
    std::memcpy(both.data(), header.data(), 16);
    ComputeCdEcc(header.data(), false);
    ComputeCdEcc(data.data(), false);
    ComputeCdEcc(both.data(), false);
    for (size_t i = 2076; i < kCdSectorSize; ++i)
        ASSERT_EQ(both[i], header[i] ^ data[i]) << i;
    EXPECT_EQ(verify(both), "EDC") << "only ECC was computed";
}

} // namespace
