#include "CdSectorCode.h"

#include <array>
#include <cstring>

namespace {

constexpr uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr size_t kModeAt = 15;
constexpr size_t kSubmodeAt = 18;
constexpr uint8_t kForm2 = 0x20;

constexpr size_t kMode1EdcAt = 2064;
constexpr size_t kMode2EdcAt = 2072;
constexpr size_t kMode2EdcFrom = 16;

// The ECC part: words counted from byte 12.
constexpr size_t kEccFrom = 12;
constexpr size_t kHeaderBytes = 4;
constexpr int kColumns = 43;  // P: columns of the 24 x 43 word matrix
constexpr int kDataRows = 24; // words in a P column before its parity
constexpr int kPWords = 2 * kColumns;
constexpr int kDiagonals = 26;        // Q: one per row, parity rows included
constexpr int kQLength = 43;          // words in a Q diagonal before its parity
constexpr int kQSpan = 43 * 26;       // words the diagonals run through: 1118
constexpr int kQStep = 44;            // one row down and one column right
constexpr size_t kPAt = kEccFrom + size_t{2} * 1032;   // 2076
constexpr size_t kQAt = kPAt + 2 * static_cast<size_t>(kPWords); // 2248

// The reflected form of the EDC polynomial: bit 31 - k stands for x^k.
constexpr uint32_t kEdcPolynomial = 0xD8018001u;

std::array<uint32_t, 256> makeEdcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i;
        for (int bit = 0; bit < 8; ++bit)
            r = (r >> 1) ^ ((r & 1u) != 0 ? kEdcPolynomial : 0u);
        table[i] = r;
    }
    return table;
}

// Multiplication by a (= x) in GF(2^8): the field polynomial without x^8
// is 0x1D. Without a branch: the top bit of a symbol is as likely set as
// not, which a processor cannot guess.
inline uint8_t timesA(uint8_t v)
{
    return static_cast<uint8_t>((v << 1) ^ (0x1Du & (0u - static_cast<uint32_t>(v >> 7))));
}

// Division by 1 + a (= 3), as a table: v / 3 is the u with u * 3 = v.
std::array<uint8_t, 256> makeOverThree()
{
    std::array<uint8_t, 256> table{};
    for (unsigned u = 0; u < 256; ++u)
        table[static_cast<uint8_t>(timesA(static_cast<uint8_t>(u)) ^ u)] = static_cast<uint8_t>(u);
    return table;
}

// The two parity symbols of an (n, n-2) code from its n-2 data symbols:
// with s0 = sum of d_i and s1 = sum of a^(n-1-i) d_i, the parity p0
// (weight a) and p1 (weight 1) solve s0 + p0 + p1 = 0 and
// s1 + a p0 + p1 = 0, so p0 = (s0 + s1) / (1 + a) and p1 = s0 + p0.
// s1 by Horner's rule over the data, then two more steps for the parity
// places. Data symbol i is words[2 * at(i) + plane].
template <typename At>
void makeParity(int n, const uint8_t* words, int plane, const At& at, uint8_t& p0, uint8_t& p1)
{
    static const std::array<uint8_t, 256> overThree = makeOverThree();
    uint8_t s0 = 0;
    uint8_t s1 = 0;
    for (int i = 0; i < n - 2; ++i) {
        const uint8_t d = words[2 * at(i) + plane];
        s0 ^= d;
        s1 = static_cast<uint8_t>(timesA(s1) ^ d);
    }
    s1 = timesA(timesA(s1));
    p0 = overThree[static_cast<uint8_t>(s0 ^ s1)];
    p1 = static_cast<uint8_t>(s0 ^ p0);
}

} // namespace

CdSectorKind KindOfCdSector(const uint8_t* sector)
{
    if (std::memcmp(sector, kSync, sizeof kSync) != 0)
        return CdSectorKind::NO_DATA;
    switch (sector[kModeAt]) {
    case 1:
        return CdSectorKind::MODE1;
    case 2:
        return (sector[kSubmodeAt] & kForm2) != 0 ? CdSectorKind::MODE2_FORM2 : CdSectorKind::MODE2_FORM1;
    default:
        return CdSectorKind::NO_DATA;
    }
}

uint32_t CdEdc(const uint8_t* bytes, size_t count)
{
    static const std::array<uint32_t, 256> table = makeEdcTable();
    uint32_t r = 0;
    for (size_t i = 0; i < count; ++i)
        r = (r >> 8) ^ table[(r ^ bytes[i]) & 0xFFu];
    return r;
}

void ComputeCdEcc(uint8_t* sector, bool zeroHeader)
{
    // The words from byte 12 on, the header zero when asked; the parity
    // goes into this copy first, as Q covers P.
    uint8_t words[kCdSectorSize - kEccFrom];
    std::memcpy(words, sector + kEccFrom, sizeof words);
    if (zeroHeader)
        std::memset(words, 0, kHeaderBytes);
    for (int b = 0; b < 2; ++b) {
        for (int column = 0; column < kColumns; ++column) {
            uint8_t p0 = 0;
            uint8_t p1 = 0;
            makeParity(kDataRows + 2, words, b, [column](int i) { return column + kColumns * i; }, p0, p1);
            words[2 * (kDataRows * kColumns + column) + b] = p0;
            words[2 * ((kDataRows + 1) * kColumns + column) + b] = p1;
        }
    }
    for (int b = 0; b < 2; ++b) {
        for (int diagonal = 0; diagonal < kDiagonals; ++diagonal) {
            uint8_t q0 = 0;
            uint8_t q1 = 0;
            // Word (44 i + 43 diagonal) mod 1118, one step at a time.
            int word = kColumns * diagonal - kQStep;
            const auto at = [&word](int) {
                word += kQStep;
                if (word >= kQSpan)
                    word -= kQSpan;
                return word;
            };
            makeParity(kQLength + 2, words, b, at, q0, q1);
            words[2 * (kQSpan + diagonal) + b] = q0;
            words[2 * (kQSpan + kDiagonals + diagonal) + b] = q1;
        }
    }
    std::memcpy(sector + kPAt, words + (kPAt - kEccFrom), kCdSectorSize - kPAt);
    static_assert(kQAt + size_t{4} * kDiagonals == kCdSectorSize, "Q parity ends the sector");
}

bool RebuildCdSectorCode(uint8_t* sector)
{
    const auto storeEdc = [sector](size_t from, size_t at) {
        const uint32_t edc = CdEdc(sector + from, at - from);
        for (int i = 0; i < 4; ++i)
            sector[at + static_cast<size_t>(i)] = static_cast<uint8_t>(edc >> (8 * i));
    };
    switch (KindOfCdSector(sector)) {
    case CdSectorKind::MODE1:
        storeEdc(0, kMode1EdcAt);
        ComputeCdEcc(sector, false);
        return true;
    case CdSectorKind::MODE2_FORM1:
        storeEdc(kMode2EdcFrom, kMode2EdcAt);
        ComputeCdEcc(sector, true);
        return true;
    default:
        return false;
    }
}
