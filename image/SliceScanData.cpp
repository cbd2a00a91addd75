#include "SliceScanData.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>

#include "CdImage.h"

namespace {

constexpr uint64_t kNoEnd = std::numeric_limits<uint64_t>::max();

// The end of length bytes at offset, or kNoEnd when it is past any file.
uint64_t endOf(uint64_t offset, uint64_t length)
{
    return length <= kNoEnd - offset ? offset + length : kNoEnd;
}

// What both kinds share: the reader, counting its failures.
class SliceBase : public SliceScanData {
public:
    SliceBase(ReadSlice read, uint64_t rawSize) : read_(std::move(read)), rawSize_(rawSize) {}

    bool failed() const override { return failed_; }

protected:
    bool readRaw(uint64_t offset, uint8_t* out, size_t count) const
    {
        if (count == 0)
            return true;
        if (failed_ || offset > rawSize_ || count > rawSize_ - offset || !read_(offset, out, count)) {
            failed_ = true;
            return false;
        }
        return true;
    }

    ReadSlice read_;
    uint64_t rawSize_;
    mutable bool failed_ = false;
};

// The bytes as they are.
class FlatSliceData final : public SliceBase {
public:
    FlatSliceData(ReadSlice read, uint64_t size, uint64_t pieceBytes)
        : SliceBase(std::move(read), size), pieceBytes_(pieceBytes)
    {
    }

    uint64_t size() const override { return rawSize_; }
    bool isCdImage() const override { return false; }

    bool read(uint64_t offset, uint8_t* out, size_t count) const override
    {
        if (!holds(offset, count))
            return false;
        // The piece the pass is in holds nearly every header a scan reads.
        if (offset >= pieceAt_ && endOf(offset, count) <= pieceAt_ + piece_.size()) {
            if (count != 0)
                std::memcpy(out, piece_.data() + (offset - pieceAt_), count);
            return true;
        }
        return readRaw(offset, out, count);
    }

    uint64_t rawOffset(uint64_t offset) const override { return offset; }

    size_t heldBytes() const override { return piece_.capacity(); }

    void visit(const Visitor& visitor) const override
    {
        for (uint64_t offset = 0; offset < rawSize_; offset += pieceBytes_) {
            const size_t length = static_cast<size_t>(std::min(pieceBytes_, rawSize_ - offset));
            piece_.resize(length);
            pieceAt_ = offset;
            if (!readRaw(offset, piece_.data(), length) || !visitor(piece_.data(), length, offset))
                break;
        }
        std::vector<uint8_t>().swap(piece_);
        pieceAt_ = 0;
    }

    std::vector<RawExtent> extents(uint64_t offset, uint64_t length) const override
    {
        if (!holds(offset, length))
            return {};
        return {RawExtent{offset, length}};
    }

protected:
    void complete() const override {}

private:
    uint64_t pieceBytes_;
    mutable std::vector<uint8_t> piece_;
    mutable uint64_t pieceAt_ = 0;
};

// Raw sectors read in one go, starting at sector first.
struct Piece {
    uint64_t first = 0;
    std::vector<uint8_t> bytes;

    uint64_t end() const { return first + bytes.size() / kCdSectorBytes; }
};

// The user data of a raw CD image's data sectors.
class CdSliceData final : public SliceBase {
public:
    CdSliceData(ReadSlice read, uint64_t size, uint64_t pieceSectors)
        : SliceBase(std::move(read), size), sectors_(size / kCdSectorBytes), pieceSectors_(pieceSectors)
    {
        // Four bytes a sector at most, taken at once rather than grown.
        table_.reserve(static_cast<size_t>(sectors_));
    }

    uint64_t size() const override { return table_.size() * kCdUserBytes; }
    bool isCdImage() const override { return true; }

    bool holds(uint64_t offset, uint64_t length) const override { return extendTo(endOf(offset, length), false); }

    bool read(uint64_t offset, uint8_t* out, size_t count) const override
    {
        if (!extendTo(endOf(offset, count), false))
            return false;
        while (count > 0) {
            const size_t within = static_cast<size_t>(offset % kCdUserBytes);
            const size_t part = std::min(count, static_cast<size_t>(kCdUserBytes) - within);
            if (!copyRaw(rawOffset(offset), out, part))
                return false;
            out += part;
            offset += part;
            count -= part;
        }
        return true;
    }

    uint64_t rawOffset(uint64_t offset) const override
    {
        extendTo(offset + 1, true);
        return rawOf(table_[static_cast<size_t>(offset / kCdUserBytes)]) + offset % kCdUserBytes;
    }

    void visit(const Visitor& visitor) const override
    {
        inPass_ = true;
        uint64_t handed = 0; // data sectors handed to visitor
        for (uint64_t next = 0; next < sectors_;) {
            if (!ahead_.empty()) {
                current_ = std::move(ahead_.front());
                ahead_.pop_front();
            } else if (!readPiece(next, current_)) {
                break;
            }
            next = current_.end();
            bool more = true;
            // The table reaches at least to the end of the current piece;
            // the visitor may make it longer.
            while (more && handed < table_.size() && sectorOf(table_[static_cast<size_t>(handed)]) < next) {
                const uint32_t entry = table_[static_cast<size_t>(handed)];
                const uint8_t* user = current_.bytes.data() + (rawOf(entry) - current_.first * kCdSectorBytes);
                more = visitor(user, kCdUserBytes, handed * kCdUserBytes);
                ++handed;
            }
            if (!more)
                break;
        }
        inPass_ = false;
        ahead_.clear();
        current_ = Piece{};
    }

    size_t heldBytes() const override
    {
        size_t held = current_.bytes.capacity() + table_.capacity() * sizeof(uint32_t);
        for (const Piece& piece : ahead_)
            held += piece.bytes.capacity();
        return held;
    }

    std::vector<RawExtent> extents(uint64_t offset, uint64_t length) const override
    {
        std::vector<RawExtent> runs;
        if (!extendTo(endOf(offset, length), false))
            return runs;
        while (length > 0) {
            const uint64_t within = offset % kCdUserBytes;
            const uint64_t part = std::min(length, kCdUserBytes - within);
            runs.push_back(RawExtent{rawOffset(offset), part});
            offset += part;
            length -= part;
        }
        return runs;
    }

protected:
    void complete() const override { extendTo(kNoEnd, true); }

private:
    // A table entry: the sector's number, and whether its user data starts
    // at 24 (Mode 2 Form 1) rather than 16 (Mode 1).
    static uint64_t sectorOf(uint32_t entry) { return entry >> 1; }
    static uint64_t rawOf(uint32_t entry)
    {
        return sectorOf(entry) * kCdSectorBytes + ((entry & 1) != 0 ? 24 : 16);
    }

    // Adds the data sectors among count raw sectors from first on (each
    // kCdSectorBytes apart at raw, of which CdUserDataAt reads the start)
    // that the table does not have yet.
    void addSectors(const uint8_t* raw, uint64_t first, uint64_t count) const
    {
        for (uint64_t s = std::max(first, known_); s < first + count; ++s) {
            const size_t at = CdUserDataAt(raw + (s - first) * kCdSectorBytes);
            if (at != 0)
                table_.push_back(static_cast<uint32_t>(s << 1 | (at == 24 ? 1 : 0)));
        }
        known_ = std::max(known_, first + count);
    }

    bool readPiece(uint64_t first, Piece& piece) const
    {
        const uint64_t count = std::min(pieceSectors_, sectors_ - first);
        piece.first = first;
        piece.bytes.resize(static_cast<size_t>(count * kCdSectorBytes));
        if (!readRaw(first * kCdSectorBytes, piece.bytes.data(), piece.bytes.size()))
            return false;
        addSectors(piece.bytes.data(), first, count);
        return true;
    }

    // Makes the table reach dataEnd bytes of user data, reading ahead:
    // during a pass whole pieces that it reads next (up to kAheadPieces),
    // else sector headers alone. false when the data ends before. Unless
    // exact, answers false without reading when even every sector left
    // could not carry that much.
    bool extendTo(uint64_t dataEnd, bool exact) const
    {
        while (table_.size() * kCdUserBytes < dataEnd) {
            if (known_ == sectors_ || failed_)
                return false;
            if (!exact && (sectors_ - known_ + table_.size()) * kCdUserBytes < dataEnd)
                return false;
            const uint64_t nextPiece = ahead_.empty() ? current_.end() : ahead_.back().end();
            if (inPass_ && ahead_.size() < kAheadPieces && nextPiece <= known_ && nextPiece < sectors_) {
                ahead_.emplace_back();
                if (!readPiece(nextPiece, ahead_.back()))
                    return false;
                continue;
            }
            uint8_t header[kCdSectorHeaderBytes];
            if (!readRaw(known_ * kCdSectorBytes, header, sizeof header))
                return false;
            addSectors(header, known_, 1);
        }
        return true;
    }

    // A small read of raw bytes: from a piece in memory when one holds them.
    bool copyRaw(uint64_t offset, uint8_t* out, size_t count) const
    {
        const uint64_t sector = offset / kCdSectorBytes;
        const Piece* holder = nullptr;
        if (sector >= current_.first && sector < current_.end())
            holder = &current_;
        for (const Piece& piece : ahead_) {
            if (sector >= piece.first && sector < piece.end())
                holder = &piece;
        }
        if (holder == nullptr)
            return SliceBase::readRaw(offset, out, count);
        std::memcpy(out, holder->bytes.data() + (offset - holder->first * kCdSectorBytes), count);
        return true;
    }

    uint64_t sectors_;
    uint64_t pieceSectors_;
    mutable std::vector<uint32_t> table_; // the data sectors of [0, known_)
    mutable uint64_t known_ = 0;          // sectors whose header was read
    mutable Piece current_;               // the piece the pass is in
    mutable std::deque<Piece> ahead_;     // the pieces after it, read ahead
    mutable bool inPass_ = false;
};

} // namespace

std::vector<RawExtent> SliceScanData::decodeExtents(const FoundTim& tim) const
{
    uint64_t length = DecodeLength(tim, kNoEnd);
    if (!holds(tim.offset, length)) {
        complete();
        length = DecodeLength(tim, size());
    }
    return extents(tim.offset, length);
}

std::unique_ptr<SliceScanData> MakeSliceScanData(ReadSlice read, uint64_t size, uint64_t pieceBytes)
{
    if (size != 0 && size % kCdSectorBytes == 0) {
        uint8_t first[kCdSectorHeaderBytes];
        uint8_t last[kCdSectorHeaderBytes];
        if (read(0, first, sizeof first) && read(size - kCdSectorBytes, last, sizeof last)
            && LooksLikeCdImage(first, last, size)) {
            const uint64_t sectors = pieceBytes != 0 ? std::max<uint64_t>(1, pieceBytes / kCdSectorBytes) : SliceScanData::kCdPieceSectors;
            return std::make_unique<CdSliceData>(std::move(read), size, sectors);
        }
    }
    const uint64_t bytes = pieceBytes != 0 ? std::max<uint64_t>(4, pieceBytes / 4 * 4) : SliceScanData::kFlatPieceBytes;
    return std::make_unique<FlatSliceData>(std::move(read), size, bytes);
}
