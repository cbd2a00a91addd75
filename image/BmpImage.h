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

// Writes the BMP rows of count consecutive TIM rows (top row first, each
// 2 * layout.w bytes), each layout.stride bytes with zeroed padding. BMP
// rows go bottom-up: the last of the TIM rows comes first.
void WriteBmpRows(const uint8_t* timRows, const TimLayout& layout, int32_t count, uint8_t* bmpRows);

// Where BmpBytes finds a TIM's pixel rows.
class TimRows {
public:
    virtual ~TimRows() = default;
    // count rows from row first on (row 0 at the top), one after another;
    // nullptr when they cannot be read.
    virtual const uint8_t* rows(int32_t first, int32_t count) = 0;
};

// The rows of a whole checked TIM file in memory.
class TimRowsInMemory final : public TimRows {
public:
    TimRowsInMemory(const uint8_t* file, const TimLayout& layout) : file_(file), layout_(layout) {}
    const uint8_t* rows(int32_t first, int32_t /*count*/) override
    {
        return file_ + layout_.pixelsAt + 2 * static_cast<size_t>(layout_.w) * static_cast<size_t>(first);
    }

private:
    const uint8_t* file_;
    TimLayout layout_;
};

// The whole BMP file of a checked TIM with palette n (0 for a 16-bit one),
// made a band at a time into a buffer of its own, so that writing it needs
// no memory of the file's size. A band is the file's bytes between two
// multiples of kBandBytes: writes of whole aligned bands let the system
// keep the file in large pages. head holds the TIM file's bytes before its
// pixel rows (the whole file will do), rows gives the rows; both must stay
// for as long as this object is used. A piece is nullptr when its rows
// cannot be read. Taking the buffers may throw std::bad_alloc.
class BmpBytes final : public ByteSource {
public:
    static constexpr size_t kBandBytes = size_t{2} << 20;

    // bandBytes other than kBandBytes (at least 1) are for the tests.
    BmpBytes(const uint8_t* head, const TimLayout& layout, int32_t palette, TimRows& rows,
             size_t bandBytes = kBandBytes);
    ~BmpBytes() override;
    BmpBytes(const BmpBytes&) = delete;
    BmpBytes& operator=(const BmpBytes&) = delete;

    size_t size() const override { return static_cast<size_t>(layout_.totalSize); }
    const uint8_t* piece(size_t offset, size_t& count) override;
    // Whether a piece was nullptr because its rows could not be read.
    bool unreadable() const { return unreadable_; }

private:
    TimLayout layout_;
    TimRows& rows_;
    std::vector<uint8_t> head_; // headers and palette
    std::vector<uint8_t> row_;  // a row that a band border cuts
    size_t bandBytes_;
    uint8_t* band_ = nullptr;   // bandBytes_, or the whole file when smaller
    size_t bandSize_ = 0;
    bool unreadable_ = false;
};

#endif
