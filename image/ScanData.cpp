#include "ScanData.h"

#include <algorithm>
#include <cstring>

#include "CdImage.h"

namespace {

// Large enough that handing pieces over costs nothing next to searching
// them, small enough that the memory behind the reader stays small.
constexpr uint64_t kPieceBytes = uint64_t{4} << 20;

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

    void visit(const Visitor& visitor) const override
    {
        for (uint64_t offset = 0; offset < raw_.size; offset += kPieceBytes) {
            const size_t length = static_cast<size_t>(std::min(kPieceBytes, raw_.size - offset));
            const bool more = visitor(raw_.data + offset, length, offset);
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
