#include "ScanData.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "CdImage.h"

namespace {

// Large enough that handing pieces over costs nothing next to searching
// them, small enough that the memory behind the reader stays small and a
// piece copied into a buffer is still in the processor's cache when it is
// searched.
constexpr uint64_t kPieceBytes = uint64_t{512} << 10;
// The buffer is aligned to a page, as the file's bytes are in the system's
// cache: copies between different alignments are several times slower on
// some processors.
constexpr size_t kBufferAlign = 4096;

class FlatScanData : public ScanData {
public:
    explicit FlatScanData(RawBytes raw) : raw_(std::move(raw)) {}

    uint64_t size() const override { return raw_.size; }

    bool read(uint64_t offset, uint8_t* out, size_t count) const override
    {
        if (offset > raw_.size || count > raw_.size - offset)
            return false;
        if (count != 0)
            std::memcpy(out, raw_.data + offset, count);
        return true;
    }

    uint64_t rawOffset(uint64_t offset) const override { return offset; }

    void visit(const Visitor& visitor) const override
    {
        std::vector<uint8_t> storage;
        uint8_t* buffer = nullptr;
        if (raw_.copy) {
            try {
                storage.resize(static_cast<size_t>(std::min(kPieceBytes, raw_.size)) + kBufferAlign);
                const uintptr_t at = reinterpret_cast<uintptr_t>(storage.data());
                buffer = storage.data() + (kBufferAlign - at % kBufferAlign) % kBufferAlign;
            } catch (const std::bad_alloc&) {
                // Read in place then.
            }
        }
        for (uint64_t offset = 0; offset < raw_.size; offset += kPieceBytes) {
            const size_t length = static_cast<size_t>(std::min(kPieceBytes, raw_.size - offset));
            // A piece that cannot be copied is read in place.
            const uint8_t* bytes = buffer != nullptr && raw_.copy(offset, buffer, length) ? buffer : raw_.data + offset;
            const bool more = visitor(bytes, length, offset);
            if (raw_.released)
                raw_.released(offset, length);
            if (!more)
                return;
        }
    }

private:
    RawBytes raw_;
};

} // namespace

std::unique_ptr<ScanData> MakeFlatScanData(RawBytes raw)
{
    return std::make_unique<FlatScanData>(std::move(raw));
}

std::unique_ptr<ScanData> MakeScanData(RawBytes raw)
{
    if (LooksLikeCdImage(raw.data, raw.size))
        return MakeCdScanData(std::move(raw));
    return MakeFlatScanData(std::move(raw));
}
