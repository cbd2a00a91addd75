#ifndef KUVRO_IMAGE_SCANDATA_H
#define KUVRO_IMAGE_SCANDATA_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The raw bytes of a container held in memory (usually a mapped file). When
// given, released(offset, length) is called for bytes a reader is done with,
// so that the memory behind them can go while it reads on; and
// copy(offset, out, count) copies count of the same bytes at offset into
// out as a read of the file does (false when it cannot), which a pass
// through all the data uses with a small buffer of its own: for a file in
// the system's cache that costs about what a copy costs, where reading a
// mapping first maps every page and then reads them from memory.
struct RawBytes {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    std::function<void(uint64_t offset, uint64_t length)> released;
    std::function<bool(uint64_t offset, uint8_t* out, size_t count)> copy;
};

// The bytes a scan looks through, which need not lie in one piece: the raw
// bytes themselves, or the user data of a CD image's data sectors. Offsets
// count in these bytes. Reading is safe from several threads at once.
class ScanData {
public:
    virtual ~ScanData() = default;

    virtual uint64_t size() const = 0;

    // Whether the length bytes at offset all lie inside the data. Data
    // whose end is found only while it is read answers this before size()
    // is final.
    virtual bool holds(uint64_t offset, uint64_t length) const
    {
        return offset <= size() && length <= size() - offset;
    }

    // Copies count bytes at offset into out. false, with nothing read, when
    // they are not all inside the data.
    virtual bool read(uint64_t offset, uint8_t* out, size_t count) const = 0;

    // Where the byte at offset (below size()) lies in the raw bytes.
    virtual uint64_t rawOffset(uint64_t offset) const = 0;

    // Hands the data to visit in order, as consecutive pieces: the piece's
    // bytes, its length and its offset. Every piece starts at a multiple of
    // 4. Stops early when visit answers false.
    using Visitor = std::function<bool(const uint8_t* bytes, size_t length, uint64_t offset)>;
    virtual void visit(const Visitor& visitor) const = 0;
};

// The raw bytes as they are.
std::unique_ptr<ScanData> MakeFlatScanData(RawBytes raw);

// The raw bytes read as a raw CD image (2352-byte sectors) when they look
// like one, otherwise as they are.
std::unique_ptr<ScanData> MakeScanData(RawBytes raw);

#endif
