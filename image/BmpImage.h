#ifndef KUVRO_IMAGE_BMPIMAGE_H
#define KUVRO_IMAGE_BMPIMAGE_H

// The parts of the BMP file made from a checked TIM: the headers, the
// palette and the rows. CKuvro::MakeBitmap builds the whole file with them;
// BmpBytes hands the same bytes to a writer a band of rows at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileWriter.h"
#include "TimCheck.h"

// Writes the file header and the info header (kBmpPaletteAt bytes).
void WriteBmpHeaders(uint8_t* bmp, const TimLayout& layout);

// Writes palette n of an indexed TIM as BMP palette entries.
void WriteBmpPalette(const uint8_t* file, const TimLayout& layout, int32_t palette, uint8_t* entries);

// Writes count BMP rows from row first on, each layout.stride bytes with
// zeroed padding. BMP rows go bottom-up: row r shows the TIM's row
// layout.h - 1 - r.
void WriteBmpRows(const uint8_t* file, const TimLayout& layout, int32_t first, int32_t count, uint8_t* rows);

// The whole BMP file of a checked TIM with palette n (0 for a 16-bit one),
// made a band at a time into a buffer of its own, so that writing it needs
// no memory of the file's size. A band is the file's bytes between two
// multiples of kBandBytes: writes of whole aligned bands let the system
// keep the file in large pages. file must hold the checked TIM for as
// long as this object is used. Taking the buffers may throw
// std::bad_alloc.
class BmpBytes final : public ByteSource {
public:
    static constexpr size_t kBandBytes = size_t{2} << 20;

    // bandBytes other than kBandBytes (at least 1) are for the tests.
    BmpBytes(const uint8_t* file, const TimLayout& layout, int32_t palette, size_t bandBytes = kBandBytes);
    ~BmpBytes() override;
    BmpBytes(const BmpBytes&) = delete;
    BmpBytes& operator=(const BmpBytes&) = delete;

    size_t size() const override { return static_cast<size_t>(layout_.totalSize); }
    const uint8_t* piece(size_t offset, size_t& count) override;

private:
    const uint8_t* file_;
    TimLayout layout_;
    std::vector<uint8_t> head_; // headers and palette
    std::vector<uint8_t> row_;  // a row that a band border cuts
    size_t bandBytes_;
    uint8_t* band_ = nullptr;   // bandBytes_, or the whole file when smaller
    size_t bandSize_ = 0;
};

#endif
