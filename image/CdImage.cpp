/*
 * Recognises raw CD images by their sync pattern and joins the user data of their data sectors
 * into one byte range. CdScanData reads every sector header once when it is built and keeps where
 * each counted sector's user data starts. read, rawOffset and visit then map a joined offset to
 * entry offset / 2048, at position offset % 2048. Raw bytes already passed go to the optional
 * released callback a few megabytes at a time.
 */
#include "CdImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr size_t kModeAt = 15;
constexpr size_t kMode1UserAt = 16;
constexpr size_t kSubmodeAt = 18;       // Mode 2: the subheader's submode byte
constexpr uint8_t kForm2 = 0x20;        // submode bit: Form 2
constexpr size_t kMode2UserAt = 24;     // after the subheader and its copy
constexpr uint64_t kReleaseEvery = uint64_t{4} << 20;

bool hasSync(const uint8_t* sector)
{
    return std::memcmp(sector, kSync, sizeof kSync) == 0;
}

class CdScanData : public ScanData {
public:
    explicit CdScanData(RawBytes raw) : raw_(std::move(raw))
    {
        // One look at every sector's header: where its user data starts.
        const uint64_t sectors = raw_.size / kCdSectorBytes;
        // Room for every sector; sectors without user data leave part of it unused.
        userData_.reserve(static_cast<size_t>(sectors));
        uint64_t releasedTo = 0;
        for (uint64_t s = 0; s < sectors; ++s) {
            const uint64_t start = s * kCdSectorBytes;
            const size_t at = CdUserDataAt(raw_.data + start);
            if (at != 0)
                userData_.push_back(start + at);
            releaseBefore(start, releasedTo);
        }
        releaseBefore(raw_.size, releasedTo);
    }

    uint64_t size() const override { return userData_.size() * kCdUserBytes; }

    bool read(uint64_t offset, uint8_t* out, size_t count) const override
    {
        // Testing offset first keeps size() - offset from wrapping.
        if (offset > size() || count > size() - offset)
            return false;
        while (count > 0) {
            const uint64_t sector = offset / kCdUserBytes;
            const size_t within = static_cast<size_t>(offset % kCdUserBytes);
            // Offset 3000, count 2000: sector 1 from 952 gives 1096 bytes, then sector 2 from 0
            // gives the other 904.
            const size_t part = std::min(count, static_cast<size_t>(kCdUserBytes) - within);
            std::memcpy(out, raw_.data + userData_[sector] + within, part);
            out += part;
            offset += part;
            count -= part;
        }
        return true;
    }

    uint64_t rawOffset(uint64_t offset) const override
    {
        // offset must be below size(), as it indexes userData_ directly.
        return userData_[offset / kCdUserBytes] + offset % kCdUserBytes;
    }

    void visit(const Visitor& visitor) const override
    {
        uint64_t releasedTo = 0;
        for (size_t i = 0; i < userData_.size(); ++i) {
            const bool more = visitor(raw_.data + userData_[i], kCdUserBytes, i * kCdUserBytes);
            // Only bytes before the sector just visited are released.
            releaseBefore(userData_[i], releasedTo);
            if (!more)
                break;
        }
        // Runs after an early stop too, handing back all remaining raw bytes.
        releaseBefore(raw_.size, releasedTo);
    }

private:
    // Lets the raw bytes before end go, a few megabytes at a time.
    void releaseBefore(uint64_t end, uint64_t& releasedTo) const
    {
        // Nothing is released without a callback; below kReleaseEvery it waits, except for the
        // final call ending at raw_.size.
        if (!raw_.released || (end - releasedTo < kReleaseEvery && end != raw_.size))
            return;
        raw_.released(releasedTo, end - releasedTo);
        releasedTo = end;
    }

    RawBytes raw_;
    std::vector<uint64_t> userData_; // raw offset of each data sector's user data
};

} // namespace

size_t CdUserDataAt(const uint8_t* sector)
{
    if (!hasSync(sector))
        return 0;
    switch (sector[kModeAt]) {
    case 1:
        return kMode1UserAt;
    case 2:
        // Form 2 sectors are skipped; Form 1 data follows the 8 bytes of subheader and copy.
        return (sector[kSubmodeAt] & kForm2) != 0 ? 0 : kMode2UserAt;
    default:
        return 0;
    }
}

bool LooksLikeCdImage(const uint8_t* data, uint64_t size)
{
    // The size test comes first, so data + size - kCdSectorBytes is only formed when there is at
    // least one whole sector.
    return size != 0 && size % kCdSectorBytes == 0 && LooksLikeCdImage(data, data + size - kCdSectorBytes, size);
}

bool LooksLikeCdImage(const uint8_t* firstSector, const uint8_t* lastSector, uint64_t size)
{
    return size != 0 && size % kCdSectorBytes == 0 && hasSync(firstSector) && hasSync(lastSector);
}

std::unique_ptr<ScanData> MakeCdScanData(RawBytes raw)
{
    return std::make_unique<CdScanData>(std::move(raw));
}
