// The EDC and ECC of raw CD sectors, checked by a verifier of this file's
// own that shares nothing with the encoder: the EDC by dividing the whole
// codeword bit by bit by the polynomial built from its exponents, and P
// and Q by the syndromes of the parity-check matrices, in a field whose
// multiplication is done by shifts; besides, the parity the encoder makes
// must be the remainder of a division by the codes' generator polynomial.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CdSectorCode.h"

namespace {

using Sector = std::vector<uint8_t>;

// The EDC polynomial from its exponents, as a 33-bit number (bit k: x^k).
uint64_t edcPolynomial()
{
    uint64_t p = 0;
    for (int k : {32, 31, 16, 15, 4, 3, 1, 0})
        p |= uint64_t{1} << k;
    return p;
}

// The remainder of the bits of bytes (each byte least significant bit
// first, the first bit the highest power) times x^32 divided by the EDC
// polynomial, reversed into the stored bit order, so that the EDC of data
// is this of data, and data followed by its EDC leaves 0.
uint32_t edcRemainder(const uint8_t* bytes, size_t count)
{
    const uint64_t p = edcPolynomial();
    uint64_t r = 0; // degree below 32 between steps
    auto step = [&](int bit) {
        r = (r << 1) | static_cast<uint64_t>(bit);
        if (r & (uint64_t{1} << 32))
            r ^= p;
    };
    for (size_t i = 0; i < count; ++i)
        for (int b = 0; b < 8; ++b)
            step((bytes[i] >> b) & 1);
    for (int b = 0; b < 32; ++b)
        step(0);
    uint32_t reversed = 0;
    for (int b = 0; b < 32; ++b)
        if (r & (uint64_t{1} << b))
            reversed |= 1u << (31 - b);
    return reversed;
}

uint8_t gfTimes(uint8_t a, uint8_t b)
{
    unsigned r = 0;
    unsigned x = a;
    for (int i = 0; i < 8; ++i) {
        if (b & (1u << i))
            r ^= x;
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D; // x^8 + x^4 + x^3 + x^2 + 1
    }
    return static_cast<uint8_t>(r);
}

uint8_t gfPower(int k)
{
    uint8_t r = 1;
    for (int i = 0; i < k; ++i)
        r = gfTimes(r, 2);
    return r;
}

// The two syndromes of a codeword v of length n: sum v_i and
// sum a^(n-1-i) v_i.
std::pair<uint8_t, uint8_t> syndromes(const std::vector<uint8_t>& v)
{
    const int n = static_cast<int>(v.size());
    uint8_t s0 = 0;
    uint8_t s1 = 0;
    for (int i = 0; i < n; ++i) {
        s0 ^= v[static_cast<size_t>(i)];
        s1 ^= gfTimes(gfPower(n - 1 - i), v[static_cast<size_t>(i)]);
    }
    return {s0, s1};
}

// Byte offsets in the sector of the P column c (26 words) and the Q
// diagonal d (45 words), plane b.
std::vector<size_t> pVector(int c, int b)
{
    std::vector<size_t> at;
    for (int row = 0; row < 26; ++row)
        at.push_back(12 + 2 * static_cast<size_t>(43 * row + c) + static_cast<size_t>(b));
    return at;
}

std::vector<size_t> qVector(int d, int b)
{
    std::vector<size_t> at;
    for (int i = 0; i < 43; ++i)
        at.push_back(12 + 2 * static_cast<size_t>((44 * i + 43 * d) % 1118) + static_cast<size_t>(b));
    at.push_back(12 + 2 * static_cast<size_t>(1118 + d) + static_cast<size_t>(b));
    at.push_back(12 + 2 * static_cast<size_t>(1144 + d) + static_cast<size_t>(b));
    return at;
}

std::vector<uint8_t> gather(const Sector& s, const std::vector<size_t>& at, bool zeroHeader)
{
    std::vector<uint8_t> v;
    for (size_t i : at)
        v.push_back(zeroHeader && i < 16 ? 0 : s[i]);
    return v;
}

uint32_t storedWord(const Sector& s, size_t at)
{
    return uint32_t{s[at]} | uint32_t{s[at + 1]} << 8 | uint32_t{s[at + 2]} << 16 | uint32_t{s[at + 3]} << 24;
}

// What is wrong with the sector's codes, or "" when they are all right.
std::string verify(const Sector& s)
{
    const bool mode1 = s[15] == 1;
    const size_t edcFrom = mode1 ? 0 : 16;
    const size_t edcAt = mode1 ? 2064 : 2072;
    if (edcRemainder(&s[edcFrom], edcAt + 4 - edcFrom) != 0)
        return "EDC";
    for (int b = 0; b < 2; ++b) {
        for (int c = 0; c < 43; ++c)
            if (syndromes(gather(s, pVector(c, b), !mode1)) != std::make_pair(uint8_t{0}, uint8_t{0}))
                return "P column " + std::to_string(c) + " plane " + std::to_string(b);
        for (int d = 0; d < 26; ++d)
            if (syndromes(gather(s, qVector(d, b), !mode1)) != std::make_pair(uint8_t{0}, uint8_t{0}))
                return "Q diagonal " + std::to_string(d) + " plane " + std::to_string(b);
    }
    return "";
}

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
