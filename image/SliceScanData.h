#ifndef KUVRO_IMAGE_SLICESCANDATA_H
#define KUVRO_IMAGE_SLICESCANDATA_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ScanData.h"
#include "TimScan.h"

// Reads count bytes of a file at offset into out; false when it cannot.
using ReadSlice = std::function<bool(uint64_t offset, uint8_t* out, size_t count)>;

// A run of a file's raw bytes.
struct RawExtent {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// The data of a file that is never held whole, only read through a
// ReadSlice a piece of a few megabytes at a time: a raw CD image (as
// MakeScanData tells one) or the bytes as they are. One pass of visit()
// reads each raw byte about once. A CD image's table of data sectors is
// built during that pass, so size() grows as it goes and is final once
// the pass has reached the end; holds(), read() and the extents look
// ahead (a few pieces, then sector headers alone) as far as they need.
// Unlike the other ScanData, one thread at a time.
class SliceScanData : public ScanData {
public:
    // Raw bytes read per piece: 1792 sectors (4 MiB) of a CD image, 4 MiB of
    // other data.
    static constexpr uint64_t kCdPieceSectors = 1792;
    static constexpr uint64_t kFlatPieceBytes = uint64_t{4} << 20;
    // Pieces a CD image's pass may read ahead of the one it is in.
    static constexpr size_t kAheadPieces = 3;

    // Whether the data is the user data of a raw CD image's sectors.
    virtual bool isCdImage() const = 0;
    // Whether a read failed; what was found until then stays valid.
    virtual bool failed() const = 0;

    // The bytes it holds now: pieces of the file and the sector table.
    virtual size_t heldBytes() const = 0;

    // Where the data's bytes [offset, offset + length) lie in the file, in
    // order; empty when they are not all inside the data.
    virtual std::vector<RawExtent> extents(uint64_t offset, uint64_t length) const = 0;

    // Where the DecodeLength bytes of a TIM found in this data lie.
    std::vector<RawExtent> decodeExtents(const FoundTim& tim) const;

protected:
    // Makes size() final: reads the sector table to the end.
    virtual void complete() const = 0;
};

// The file of size bytes that read reads. pieceBytes other than 0 (for
// the tests) replaces the piece sizes above: rounded down to a multiple of
// 4, or to whole sectors for a CD image, and at least one of either.
std::unique_ptr<SliceScanData> MakeSliceScanData(ReadSlice read, uint64_t size, uint64_t pieceBytes = 0);

#endif
