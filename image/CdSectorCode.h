#ifndef KUVRO_IMAGE_CDSECTORCODE_H
#define KUVRO_IMAGE_CDSECTORCODE_H

// The error detection and correction codes of a raw 2352-byte CD-ROM data
// sector, rebuilt after its user data has changed:
//
// - EDC: a 32-bit cyclic redundancy check with the generator polynomial
//   x^32 + x^31 + x^16 + x^15 + x^4 + x^3 + x + 1, bits taken least
//   significant first, starting from 0, stored least significant byte
//   first. Mode 1 covers bytes 0 to 2063 and stores it at 2064; Mode 2
//   Form 1 covers the subheader and the user data (16 to 2071) and stores
//   it at 2072.
// - ECC: a Reed-Solomon product code over GF(2^8) (field polynomial
//   x^8 + x^4 + x^3 + x^2 + 1) on bytes 12 to 2075 read as 1032 words of two
//   bytes, each byte of a word in a plane of its own. P parity: 2 x 43
//   columns of 24 words, each column a (26,24) code, its two parity words
//   appended as rows 24 and 25 (bytes 2076 to 2247). Q parity: 2 x 26
//   diagonals of 43 words through those 26 rows, each a (45,43) code
//   (bytes 2248 to 2351). Mode 2 Form 1 takes the 4 header bytes as zero.
//
// Both codes' parity-check matrices have the rows (1, ..., 1) and
// (a^(n-1), ..., a^1, a^0), a = 2: a codeword's two syndromes are zero.

#include <cstddef>
#include <cstdint>

constexpr size_t kCdSectorSize = 2352;

enum class CdSectorKind {
    NO_DATA,     // no sync pattern, or a mode without codes of its own
    MODE1,       // 2048 bytes of user data at 16
    MODE2_FORM1, // 2048 bytes of user data at 24
    MODE2_FORM2, // 2324 bytes at 24 without ECC: never rebuilt here
};

// What the sector's header says it is.
CdSectorKind KindOfCdSector(const uint8_t* sector);

// The EDC of count bytes.
uint32_t CdEdc(const uint8_t* bytes, size_t count);

// Computes the P and then the Q parity of a sector from its bytes 12 to
// 2075 (the header taken as zero when zeroHeader) into bytes 2076 to 2351.
void ComputeCdEcc(uint8_t* sector, bool zeroHeader);

// Rebuilds the EDC and ECC of a Mode 1 or Mode 2 Form 1 sector in place;
// false, with nothing changed, for any other sector.
bool RebuildCdSectorCode(uint8_t* sector);

#endif
