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
constexpr size_t kPAt = kEccFrom + 2 * 1032;          // 2076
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

// GF(2^8) by logarithms; the field polynomial without x^8 is 0x1D.
struct Field {
    uint8_t exp[512];
    uint8_t log[256];
    Field()
    {
        unsigned v = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = exp[i + 255] = static_cast<uint8_t>(v);
            log[v] = static_cast<uint8_t>(i);
            v <<= 1;
            if (v & 0x100)
                v ^= 0x11D;
        }
        exp[510] = exp[511] = exp[0];
        log[0] = 0; // never used: zero has no logarithm
    }
    uint8_t times(uint8_t a, uint8_t b) const { return a == 0 || b == 0 ? 0 : exp[log[a] + log[b]]; }
    uint8_t over(uint8_t a, uint8_t b) const { return a == 0 ? 0 : exp[log[a] + 255 - log[b]]; }
};

const Field& field()
{
    static const Field f;
    return f;
}

// Makes the two parity symbols of an (n, n-2) code from its n-2 data
// symbols: with s0 = sum of d_i and s1 = sum of a^(n-1-i) d_i, the parity
// p0 (weight a) and p1 (weight 1) solve s0 + p0 + p1 = 0 and
// s1 + a p0 + p1 = 0, so p0 = (s0 + s1) / (1 + a) and p1 = s0 + p0.
// symbol(i) gives data symbol i.
template <typename Symbol>
void makeParity(int n, const Symbol& symbol, uint8_t& p0, uint8_t& p1)
{
    const Field& f = field();
    uint8_t s0 = 0;
    uint8_t s1 = 0;
    for (int i = 0; i < n - 2; ++i) {
        const uint8_t d = symbol(i);
        s0 ^= d;
        // Horner's rule: s1 = s1 * a + d, then two more steps for the
        // parity places.
        s1 = static_cast<uint8_t>(f.times(s1, 2) ^ d);
    }
    s1 = f.times(f.times(s1, 2), 2);
    p0 = f.over(static_cast<uint8_t>(s0 ^ s1), 3);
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
    uint8_t* words = sector + kEccFrom;
    // The byte of plane b (0 or 1) of word w, the header read as zero when
    // asked.
    const auto byteAt = [words, zeroHeader](int w, int b) -> uint8_t {
        const size_t at = 2 * static_cast<size_t>(w) + static_cast<size_t>(b);
        return zeroHeader && at < kHeaderBytes ? 0 : words[at];
    };
    for (int b = 0; b < 2; ++b) {
        for (int column = 0; column < kColumns; ++column) {
            uint8_t p0 = 0;
            uint8_t p1 = 0;
            makeParity(kDataRows + 2, [&](int i) { return byteAt(column + kColumns * i, b); }, p0, p1);
            words[2 * (kDataRows * kColumns + column) + b] = p0;
            words[2 * ((kDataRows + 1) * kColumns + column) + b] = p1;
        }
    }
    for (int b = 0; b < 2; ++b) {
        for (int diagonal = 0; diagonal < kDiagonals; ++diagonal) {
            uint8_t q0 = 0;
            uint8_t q1 = 0;
            makeParity(kQLength + 2,
                       [&](int i) { return byteAt((kQStep * i + kColumns * diagonal) % kQSpan, b); }, q0, q1);
            words[2 * (kQSpan + diagonal) + b] = q0;
            words[2 * (kQSpan + kDiagonals + diagonal) + b] = q1;
        }
    }
    static_assert(kQAt + 2 * 2 * kDiagonals == kCdSectorSize, "Q parity ends the sector");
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
