// Scanning a file read in slices (the web page's way): the same TIMs as the
// scan of the mapped file, each raw byte read about once, a few pieces held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "CaseName.h"
#include "CdImage.h"
#include "SliceScanData.h"
#include "TimFixture.h"
#include "TimScan.h"

using namespace fixture;

namespace {

// Filler that never holds the byte 0x10: only what a case puts in can look
// like a TIM.
Bytes noise(size_t n, uint32_t seed)
{
    Bytes b(n);
    for (auto& v : b) {
        seed = seed * 1103515245 + 12345;
        v = static_cast<uint8_t>(seed >> 16);
        if (v == 0x10)
            v = 0x11;
    }
    return b;
}

void append(Bytes& to, const Bytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Every TIM file under tests/data/real, in name order, with noise between
// them: mostly whole words of it, once three bytes (the TIM after those is
// not on a word and is not found, by either scan) and then five.
Bytes realContainer()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KUVRO_TEST_DATA) + "/real")) {
        if (entry.path().extension() == ".tim")
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    Bytes container = noise(64, 1);
    uint32_t seed = 2;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        append(container, Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        append(container, noise(seed == 7 ? 3 : seed == 8 ? 5 : 4 * (seed % 5) + 8, seed));
        ++seed;
    }
    return container;
}

enum SectorKind { MODE1, FORM1, FORM2, NO_SYNC };

// A raw sector carrying user (2048 bytes of it; Form 2 sectors and those
// without sync hold TIM ID words of their own, which no scan may see).
Bytes sector(SectorKind kind, const Bytes& user)
{
    Bytes s(kCdSectorBytes, 0);
    if (kind != NO_SYNC) {
        std::memset(&s[1], 0xFF, 10);
    }
    s[15] = kind == MODE1 ? 1 : 2;
    s[18] = s[22] = kind == FORM2 ? 0x20 : 0x08;
    const size_t at = kind == MODE1 ? 16 : 24;
    if (kind == FORM2 || kind == NO_SYNC) {
        for (size_t i = at; i + 4 <= kCdSectorBytes; i += 4)
            s[i] = 0x10;
        return s;
    }
    std::memcpy(&s[at], user.data(), std::min<size_t>(user.size(), kCdUserBytes));
    return s;
}

// A raw image carrying user in its data sectors, with a sector of no data
// after every data sector for which hole(i) says so; the last is a data
// sector.
template <class Hole>
Bytes cdImage(const Bytes& user, Hole hole)
{
    Bytes image;
    const size_t sectors = (user.size() + kCdUserBytes - 1) / kCdUserBytes;
    for (size_t i = 0; i < sectors; ++i) {
        const auto from = user.begin() + static_cast<std::ptrdiff_t>(i * kCdUserBytes);
        const Bytes part(from, from + static_cast<std::ptrdiff_t>(std::min<size_t>(kCdUserBytes, user.end() - from)));
        append(image, sector(i % 2 == 0 ? FORM1 : MODE1, part));
        if (i + 1 < sectors && hole(i))
            append(image, sector(i % 3 == 0 ? FORM2 : NO_SYNC, {}));
    }
    return image;
}

Bytes cdOf(const Bytes& user)
{
    return cdImage(user, [](size_t i) { return i % 4 == 1; });
}

// A 16-bit TIM header whose pixel block claims width x height words.
Bytes claimedTim16(uint16_t width, uint16_t height)
{
    Bytes b = {0x10, 0, 0, 0, 2, 0, 0, 0};
    const uint32_t length = 12 + 2 * uint32_t{width} * height;
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(length >> (8 * i)));
    append(b, {0, 0, 0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
               static_cast<uint8_t>(height >> 8)});
    return b;
}

// An 8-bit TIM with a palette of 16 entries: its decode bytes (the 256
// colours the decoder reads) reach past its own.
const Bytes kShortClut8 = timIndexed(9, rampClut(16), 2, 2, sequence(8));

Bytes containerWithCutTimAtEnd()
{
    Bytes b = realContainer();
    append(b, cut(tim16(20, 20, std::vector<uint16_t>(400, 0x7FFF)), 500));
    return b;
}

Bytes cdWithShortClutAtEnd()
{
    Bytes user = realContainer();
    user.resize((user.size() / kCdUserBytes + 1) * kCdUserBytes - kShortClut8.size());
    append(user, kShortClut8);
    return cdOf(user);
}

// A 16-bit TIM that claims 2 GiB, far past the image.
Bytes cdWithHugeClaim()
{
    Bytes user = claimedTim16(32767, 32767);
    append(user, realContainer());
    return cdOf(user);
}

// A claim that the image's sectors could carry were they all data, but
// only half of them are: only reading to the end tells.
Bytes cdWithNearClaim()
{
    Bytes user = realContainer();
    // 1.5 times the user data, in rows of 512 words.
    Bytes claim = claimedTim16(static_cast<uint16_t>(3 * (user.size() / kCdUserBytes + 1)), 512);
    append(claim, user);
    return cdImage(claim, [](size_t) { return true; });
}

Bytes sectorSizedPlain()
{
    Bytes b = realContainer();
    b.resize((b.size() / kCdSectorBytes + 1) * kCdSectorBytes, 0x22);
    return b;
}

struct SliceCase {
    const char* name;
    Bytes (*make)();
    uint64_t pieceBytes; // 0: the default pieces
    bool cd;
    bool cutDecodeBytes = false; // the last TIM's decode bytes run past the end
};

const SliceCase kCases[] = {
    {"container", realContainer, 0, false},
    {"container_in_pieces_of_4100_bytes", realContainer, 4100, false},
    {"container_in_pieces_of_64_bytes", realContainer, 64, false},
    {"cut_tim_at_the_end", containerWithCutTimAtEnd, 4096, false},
    {"sector_sized_without_sync", sectorSizedPlain, 0, false},
    {"cd_image", [] { return cdOf(realContainer()); }, 0, true},
    {"cd_image_in_pieces_of_one_sector", [] { return cdOf(realContainer()); }, kCdSectorBytes, true},
    {"cd_image_in_pieces_of_three_sectors", [] { return cdOf(realContainer()); }, 3 * kCdSectorBytes, true},
    {"cd_short_clut_at_the_end", cdWithShortClutAtEnd, 2 * kCdSectorBytes, true, true},
    {"cd_huge_claimed_length", cdWithHugeClaim, kCdSectorBytes, true},
    {"cd_claim_only_the_end_refutes", cdWithNearClaim, kCdSectorBytes, true},
    {"cd_claim_only_the_end_refutes_default_pieces", cdWithNearClaim, 0, true},
};

auto fields(const FoundTim& t)
{
    return std::make_tuple(t.offset, t.kind, t.width, t.height, t.palettes, t.bytes);
}

std::vector<std::tuple<uint64_t, uint32_t, int32_t, int32_t, int32_t, uint64_t>> fieldsOf(
    const std::vector<FoundTim>& found)
{
    std::vector<std::tuple<uint64_t, uint32_t, int32_t, int32_t, int32_t, uint64_t>> all;
    for (const FoundTim& t : found)
        all.push_back(fields(t));
    return all;
}

// A file in memory read as the page reads one, counting the reads.
struct CountedFile {
    const Bytes& raw;
    uint64_t bytesRead = 0;
    size_t largestRead = 0;
    bool failFrom = false;
    uint64_t failAt = 0;

    ReadSlice reader()
    {
        return [this](uint64_t offset, uint8_t* out, size_t count) {
            // A failure from failAt on spares the look at the last sector's
            // header.
            if (offset > raw.size() || count > raw.size() - offset || (failFrom && count > 64 && offset + count > failAt))
                return false;
            bytesRead += count;
            largestRead = std::max(largestRead, count);
            std::memcpy(out, raw.data() + offset, count);
            return true;
        };
    }
};

Bytes joined(const Bytes& raw, const std::vector<RawExtent>& extents)
{
    Bytes bytes;
    for (const RawExtent& e : extents)
        bytes.insert(bytes.end(), raw.begin() + static_cast<std::ptrdiff_t>(e.offset),
                     raw.begin() + static_cast<std::ptrdiff_t>(e.offset + e.length));
    return bytes;
}

class SliceScan : public testing::TestWithParam<SliceCase> {};

} // namespace

TEST_P(SliceScan, FindsWhatTheScanOfTheWholeFileFinds)
{
    const SliceCase& c = GetParam();
    const Bytes raw = c.make();
    const auto whole = MakeScanData(RawBytes{raw.data(), raw.size(), {}, {}});
    const std::vector<FoundTim> expected = FindTims(*whole);
    ASSERT_GE(expected.size(), 10u);

    CountedFile file{raw};
    const auto slices = MakeSliceScanData(file.reader(), raw.size(), c.pieceBytes);
    EXPECT_EQ(slices->isCdImage(), c.cd);
    // The extents are taken during the scan, as the page takes them.
    std::vector<FoundTim> found;
    std::vector<std::vector<RawExtent>> extents;
    ScanForTims(*slices, [&](const FoundTim& tim) {
        found.push_back(tim);
        extents.push_back(slices->decodeExtents(tim));
        return true;
    });
    EXPECT_FALSE(slices->failed());
    EXPECT_EQ(fieldsOf(found), fieldsOf(expected));
    if (c.cutDecodeBytes) {
        const FoundTim& last = expected.back();
        EXPECT_EQ(last.offset + last.bytes, whole->size());
        EXPECT_LT(DecodeLength(last, whole->size()), DecodeLength(last, UINT64_MAX));
    }
    EXPECT_EQ(slices->size(), whole->size());
    // Each raw byte about once: the pieces, plus the headers looked at
    // across their borders and ahead of them.
    EXPECT_LE(file.bytesRead, raw.size() + raw.size() / 64 + 4096) << file.bytesRead - raw.size();
    const uint64_t piece = c.pieceBytes != 0 ? c.pieceBytes
                           : c.cd            ? SliceScanData::kCdPieceSectors * kCdSectorBytes
                                             : SliceScanData::kFlatPieceBytes;
    EXPECT_LE(file.largestRead, piece);

    // The extents hold the bytes the converter decodes, where the raw bytes
    // of the data lie.
    ASSERT_EQ(extents.size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        const uint64_t length = DecodeLength(found[i], whole->size());
        Bytes expectedBytes(length);
        ASSERT_TRUE(whole->read(found[i].offset, expectedBytes.data(), length));
        EXPECT_EQ(joined(raw, extents[i]), expectedBytes) << "TIM " << i;
        EXPECT_EQ(extents[i].front().offset, whole->rawOffset(found[i].offset));
        if (!c.cd) {
            EXPECT_EQ(extents[i].size(), 1u);
            continue;
        }
        // One run per sector, inside its user data.
        for (const RawExtent& e : extents[i]) {
            const uint64_t within = e.offset % kCdSectorBytes;
            EXPECT_LE(within + e.length, (within >= 24 ? 24 : 16) + kCdUserBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SliceScan, testing::ValuesIn(kCases), CaseName());

TEST(SliceScanData, HoldsAFewPiecesOfALargeFile)
{
    // 40 MiB of the real TIMs again and again, as a raw image and as it is.
    const Bytes one = realContainer();
    Bytes user;
    while (user.size() < (size_t{40} << 20))
        append(user, one);
    for (const Bytes& raw : {cdOf(user), user}) {
        CountedFile file{raw};
        const auto slices = MakeSliceScanData(file.reader(), raw.size());
        const bool cd = slices->isCdImage();
        const size_t piece = cd ? SliceScanData::kCdPieceSectors * kCdSectorBytes : SliceScanData::kFlatPieceBytes;
        const size_t table = cd ? 4 * raw.size() / kCdSectorBytes : 0;
        size_t most = 0;
        size_t count = 0;
        ScanForTims(*slices, [&](const FoundTim& tim) {
            slices->decodeExtents(tim);
            most = std::max(most, slices->heldBytes());
            ++count;
            return true;
        });
        EXPECT_EQ(count, FindTims(*MakeScanData(RawBytes{raw.data(), raw.size(), {}, {}})).size());
        EXPECT_LE(most, (1 + SliceScanData::kAheadPieces) * piece + table) << (cd ? "raw image" : "plain");
        EXPECT_LE(slices->heldBytes(), table) << "after the scan";
        EXPECT_LE(file.bytesRead, raw.size() + raw.size() / 256);
    }
}

TEST(SliceScanData, AFailedReadEndsTheScanWithWhatWasFound)
{
    for (const Bytes& raw : {realContainer(), cdOf(realContainer())}) {
        const std::vector<FoundTim> all = FindTims(*MakeScanData(RawBytes{raw.data(), raw.size(), {}, {}}));
        CountedFile file{raw, 0, 0, true, raw.size() / 2};
        const auto slices = MakeSliceScanData(file.reader(), raw.size(), 3 * kCdSectorBytes);
        const std::vector<FoundTim> found = FindTims(*slices);
        EXPECT_TRUE(slices->failed());
        ASSERT_LT(found.size(), all.size());
        EXPECT_EQ(fieldsOf(found), fieldsOf(std::vector<FoundTim>(all.begin(), all.begin() + found.size())));
    }
}
