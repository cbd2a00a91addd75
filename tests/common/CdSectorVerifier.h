#ifndef KUVRO_TESTS_CDSECTORVERIFIER_H
#define KUVRO_TESTS_CDSECTORVERIFIER_H

// A verifier of raw CD sectors' EDC and ECC that shares nothing with the
// program's encoder: the EDC by dividing the whole codeword bit by bit by
// the polynomial built from its exponents, P and Q by the syndromes of the
// parity-check matrices (rows 1 ... 1 and a^(n-1) ... a^0), in a field
// whose multiplication is done by shifts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cdverify {

using Sector = std::vector<uint8_t>;

// The EDC polynomial from its exponents, as a 33-bit number (bit k: x^k).
inline uint64_t edcPolynomial()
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
inline uint32_t edcRemainder(const uint8_t* bytes, size_t count)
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

inline uint8_t gfTimes(uint8_t a, uint8_t b)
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

inline uint8_t gfPower(int k)
{
    uint8_t r = 1;
    for (int i = 0; i < k; ++i)
        r = gfTimes(r, 2);
    return r;
}

// The two syndromes of a codeword v of length n: sum v_i and
// sum a^(n-1-i) v_i.
inline std::pair<uint8_t, uint8_t> syndromes(const std::vector<uint8_t>& v)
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
inline std::vector<size_t> pVector(int c, int b)
{
    std::vector<size_t> at;
    for (int row = 0; row < 26; ++row)
        at.push_back(12 + 2 * static_cast<size_t>(43 * row + c) + static_cast<size_t>(b));
    return at;
}

inline std::vector<size_t> qVector(int d, int b)
{
    std::vector<size_t> at;
    for (int i = 0; i < 43; ++i)
        at.push_back(12 + 2 * static_cast<size_t>((44 * i + 43 * d) % 1118) + static_cast<size_t>(b));
    at.push_back(12 + 2 * static_cast<size_t>(1118 + d) + static_cast<size_t>(b));
    at.push_back(12 + 2 * static_cast<size_t>(1144 + d) + static_cast<size_t>(b));
    return at;
}

inline std::vector<uint8_t> gather(const Sector& s, const std::vector<size_t>& at, bool zeroHeader)
{
    std::vector<uint8_t> v;
    for (size_t i : at)
        v.push_back(zeroHeader && i < 16 ? 0 : s[i]);
    return v;
}

inline uint32_t storedWord(const Sector& s, size_t at)
{
    return uint32_t{s[at]} | uint32_t{s[at + 1]} << 8 | uint32_t{s[at + 2]} << 16 | uint32_t{s[at + 3]} << 24;
}

// What is wrong with the sector's codes, or "" when they are all right.
inline std::string verify(const Sector& s)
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

} // namespace cdverify

#endif
