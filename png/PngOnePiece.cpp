#include "PngOnePiece.h"

#include <memory>
#include <new>

#include <libdeflate.h>

#include "ByteBuffer.h"

namespace {

// The most filtered bytes deflated in one piece: with the stream made from
// them, at most about twice this is held at once. 32 MiB holds a 4096 x 2730
// picture in RGB and any picture a PlayStation can show.
constexpr uint64_t kMostBytes = uint64_t{32} * 1024 * 1024;

uint64_t filteredBytes(const PngRows& rows)
{
    return (uint64_t{rows.rowBytes()} + 1) * static_cast<uint64_t>(rows.height());
}

// A block from AllocateBytes: a large one is a mapping the kernel can back
// with huge pages, a few page faults where the heap would take thousands.
class Block {
public:
    explicit Block(size_t size) : bytes_(AllocateBytes(size)), size_(size)
    {
        if (bytes_ == nullptr)
            throw std::bad_alloc();
    }
    ~Block() { ReleaseBytes(bytes_, size_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    uint8_t* get() const { return bytes_; }

private:
    uint8_t* bytes_;
    size_t size_;
};

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

} // namespace

bool FitsInOnePiece(const PngRows& rows)
{
    return filteredBytes(rows) <= kMostBytes;
}

bool DeflateInOnePiece(const PngRows& rows, const RowCoding& coding, std::vector<uint8_t>& stream)
{
    stream.clear();
    if (!FitsInOnePiece(rows))
        return false;
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(OnePieceLevel(coding)));
    if (!compressor)
        return false;
    try {
        const size_t lineBytes = rows.rowBytes() + 1;
        const size_t count = static_cast<size_t>(filteredBytes(rows));
        const Block filtered(count);
        // Rows y - 1 and y are made in different buffers.
        std::vector<uint8_t> buffers[2];
        const uint8_t* previous = nullptr;
        for (int32_t y = 0; y < rows.height(); ++y) {
            const uint8_t* current = rows.row(y, buffers[y & 1]);
            FilterRow(coding.filter, rows, current, previous, filtered.get() + static_cast<size_t>(y) * lineBytes);
            previous = current;
        }
        const size_t room = libdeflate_zlib_compress_bound(compressor.get(), count);
        const Block made(room);
        const size_t length = libdeflate_zlib_compress(compressor.get(), filtered.get(), count, made.get(), room);
        stream.assign(made.get(), made.get() + length);
        return length != 0;
    } catch (const std::bad_alloc&) {
        stream.clear();
        return false;
    }
}
