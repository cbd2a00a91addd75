// libFuzzer target for the scanner. Each input is scanned three ways:
//   as plain data: the TIMs found must be exactly those a plain walk over
//     every offset finds with CheckTimAt, each inside the data, and each
//     accepted by the decoder's own check (or refused only as too large
//     for a BMP, or for a first palette past the end of the data);
//   as the user data of a raw CD image built from the input, with sectors
//     of every kind: the same TIMs as in the joined user data;
//   as whatever MakeScanData makes of it;
//   and the last two read in slices (SliceScanData, small pieces so that
//   TIMs cross them): the same TIMs, and the bytes where their extents say.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CdImage.h"
#include "FuzzCheck.h"
#include "SliceScanData.h"
#include "TimCheck.h"
#include "TimScan.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<FoundTim> scan(const ScanData& data)
{
    return FindTims(data);
}

// Every offset in turn, the slow and obvious way.
std::vector<FoundTim> walk(const ScanData& data)
{
    std::vector<FoundTim> found;
    for (uint64_t offset = 0; offset < data.size(); offset += 4) {
        FoundTim t;
        if (CheckTimAt(data, offset, &t)) {
            found.push_back(t);
            offset = (offset + t.bytes + 3) / 4 * 4 - 4;
        }
    }
    return found;
}

bool same(const std::vector<FoundTim>& a, const std::vector<FoundTim>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].offset != b[i].offset || a[i].kind != b[i].kind || a[i].width != b[i].width
            || a[i].height != b[i].height || a[i].palettes != b[i].palettes || a[i].bytes != b[i].bytes)
            return false;
    }
    return true;
}

void checkFound(const ScanData& data, const std::vector<FoundTim>& found)
{
    uint64_t end = 0;
    for (const FoundTim& t : found) {
        FUZZ_CHECK(t.offset % 4 == 0 && t.offset >= end);
        FUZZ_CHECK(t.bytes <= data.size() - t.offset);
        end = t.offset + t.bytes;
        Bytes tim(static_cast<size_t>(DecodeLength(t, data.size())));
        FUZZ_CHECK(data.read(t.offset, tim.data(), tim.size()));
        TimLayout layout;
        const TimStatus status = CheckTim(tim.data(), tim.size(), &layout);
        FUZZ_CHECK(status == TIM_OK || status == TIM_IMAGE_TOO_LARGE || status == TIM_TRUNCATED_PALETTE);
        if (status == TIM_OK) {
            FUZZ_CHECK(layout.width == t.width && layout.h == t.height);
            FUZZ_CHECK(layout.palettes == t.palettes);
        }
    }
}

// The raw bytes read in slices of pieceBytes: the TIMs found, and each one's
// bytes where its extents lie, must be those of reference.
void checkSlices(const uint8_t* raw, size_t rawSize, uint64_t pieceBytes, const ScanData& reference,
                 const std::vector<FoundTim>& expected)
{
    const auto read = [raw, rawSize](uint64_t offset, uint8_t* out, size_t count) {
        FUZZ_CHECK(offset <= rawSize && count <= rawSize - offset);
        std::memcpy(out, raw + offset, count);
        return true;
    };
    const auto sliced = MakeSliceScanData(read, rawSize, pieceBytes);
    const std::vector<FoundTim> found = scan(*sliced);
    FUZZ_CHECK(same(found, expected));
    FUZZ_CHECK(sliced->size() == reference.size());
    for (const FoundTim& t : found) {
        Bytes want(static_cast<size_t>(DecodeLength(t, reference.size())));
        FUZZ_CHECK(reference.read(t.offset, want.data(), want.size()));
        Bytes got;
        for (const RawExtent& e : sliced->decodeExtents(t)) {
            FUZZ_CHECK(e.offset <= rawSize && e.length <= rawSize - e.offset);
            got.insert(got.end(), raw + e.offset, raw + e.offset + e.length);
        }
        FUZZ_CHECK(got == want);
    }
}

// A raw sector of the kind picked by selector, carrying user from input.
void appendSector(Bytes& image, Bytes& joined, uint8_t selector, const uint8_t* user, size_t length)
{
    Bytes s(kCdSectorBytes, 0);
    const int kind = selector % 4; // 0: Mode 1, 1: Form 1, 2: Form 2, 3: no sync
    if (kind != 3) {
        std::memset(&s[1], 0xFF, 10);
    }
    s[15] = kind == 0 ? 1 : 2;
    s[18] = kind == 2 ? 0x20 : 0x08;
    const size_t at = kind == 0 ? 16 : 24;
    std::memcpy(&s[at], user, std::min(length, kCdSectorBytes - at));
    image.insert(image.end(), s.begin(), s.end());
    if (kind == 0 || kind == 1)
        joined.insert(joined.end(), s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + kCdUserBytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto plain = MakeFlatScanData(RawBytes{data, size, {}, {}});
    const std::vector<FoundTim> found = scan(*plain);
    FUZZ_CHECK(same(found, walk(*plain)));
    checkFound(*plain, found);
    // Searched through copies of the pieces, as a file is: the same TIMs.
    const auto copy = [data, size](uint64_t offset, uint8_t* out, size_t count) {
        FUZZ_CHECK(offset <= size && count <= size - offset);
        std::memcpy(out, data + offset, count);
        return true;
    };
    const auto copied = MakeFlatScanData(RawBytes{data, size, {}, copy});
    FUZZ_CHECK(same(found, scan(*copied)));

    if (size >= 1) {
        // The first byte picks the sector kinds; the rest is the user data.
        Bytes image;
        Bytes joined;
        const uint8_t* user = data + 1;
        const size_t userSize = size - 1;
        uint8_t selector = data[0];
        for (size_t at = 0; at < userSize || image.empty(); at += kCdUserBytes) {
            appendSector(image, joined, selector, user + std::min(at, userSize),
                         at < userSize ? userSize - at : 0);
            selector = static_cast<uint8_t>(selector >> 2 | selector << 6);
        }
        // The last sector must have the sync pattern to be taken for an image.
        if (LooksLikeCdImage(image.data(), image.size())) {
            const auto cd = MakeScanData(RawBytes{image.data(), image.size(), {}, {}});
            FUZZ_CHECK(cd->size() == joined.size());
            const auto flat = MakeFlatScanData(RawBytes{joined.data(), joined.size(), {}, {}});
            const std::vector<FoundTim> inImage = scan(*cd);
            FUZZ_CHECK(same(inImage, scan(*flat)));
            checkFound(*cd, inImage);
            checkSlices(image.data(), image.size(), kCdSectorBytes * (1 + selector % 3), *cd, inImage);
        }
    }

    const auto any = MakeScanData(RawBytes{data, size, {}, {}});
    const std::vector<FoundTim> anyFound = scan(*any);
    checkFound(*any, anyFound);
    // Read in slices, the input is taken for a CD image or not as MakeScanData takes it.
    checkSlices(data, size, 64 + (size > 0 ? data[0] % 4 * 4 : 0), *any, anyFound);
    return 0;
}
