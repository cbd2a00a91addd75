// Finding TIMs inside other data: plain containers and raw CD images.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CdImage.h"
#include "TimFixture.h"
#include "TimScan.h"

using namespace fixture;

namespace {

// Pseudo-random filler that never holds the byte 0x10, so that only what a
// test puts in can look like a TIM.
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

void place(Bytes& container, size_t at, const Bytes& bytes)
{
    if (container.size() < at + bytes.size())
        container.resize(at + bytes.size());
    std::memcpy(container.data() + at, bytes.data(), bytes.size());
}

std::vector<FoundTim> scan(const ScanData& data)
{
    return FindTims(data);
}

std::vector<FoundTim> scanBytes(const Bytes& bytes)
{
    return scan(*MakeScanData(RawBytes{bytes.data(), bytes.size(), {}, {}}));
}

std::vector<uint64_t> offsetsOf(const std::vector<FoundTim>& found)
{
    std::vector<uint64_t> offsets;
    for (const FoundTim& t : found)
        offsets.push_back(t.offset);
    return offsets;
}

// The three kinds, each honest: lengths match W, H, CW and CH.
const Bytes kTim16 = tim16(3, 2, {1, 2, 3, 4, 5, 6});
const Bytes kTim4 = timIndexed(8, rampClut(32), 2, 3, sequence(12)); // two palettes
const Bytes kTim8 = timIndexed(9, rampClut(256), 4, 2, sequence(16));

} // namespace

TEST(TimScan, FindsTheTimsAmongNoiseAndDecoys)
{
    Bytes c = noise(6000, 7);
    place(c, 100, kTim16);
    place(c, 400, kTim4);
    place(c, 1000, kTim8);
    // Decoys with the right magic:
    place(c, 2000, withWord(kTim16, 8, 12 + 2 * 6 + 2));      // pixel block length off by 2
    place(c, 2200, withWord(kTim4, 8, 12 + 2 * 32 + 2));      // CLUT length off by 2
    place(c, 2400, withByte(kTim16, 16, 0));                  // W = 0 (length then wrong too)
    place(c, 2600, withWord(kTim16, 4, 3));                   // 24-bit kind
    place(c, 2800, withByte(kTim4, 1, 1));                    // version byte
    place(c, 3001, kTim16);                                   // unaligned: skipped
    place(c, 3402, kTim8);                                    // unaligned: skipped
    place(c, 4000, [] {                                       // CW x CH = 0
        Bytes t = withByte(withByte(kTim4, 16, 0), 17, 0);
        return withWord(t, 8, 12);
    }());
    // A TIM running past the end of the data.
    c.resize(5990);
    place(c, 5980, cut(kTim8, 20));
    ASSERT_EQ(c.size(), 6000u);

    const std::vector<FoundTim> found = scanBytes(c);
    ASSERT_EQ(offsetsOf(found), (std::vector<uint64_t>{100, 400, 1000}));
    EXPECT_EQ(found[0].kind, 2u);
    EXPECT_EQ(found[0].width, 3);
    EXPECT_EQ(found[0].height, 2);
    EXPECT_EQ(found[0].palettes, 0);
    EXPECT_EQ(found[0].bytes, kTim16.size());
    EXPECT_EQ(found[1].kind, 8u);
    EXPECT_EQ(found[1].width, 8);
    EXPECT_EQ(found[1].palettes, 2);
    EXPECT_EQ(found[1].bytes, kTim4.size());
    EXPECT_EQ(found[2].kind, 9u);
    EXPECT_EQ(found[2].width, 8);
    EXPECT_EQ(found[2].height, 2);
    EXPECT_EQ(found[2].palettes, 1);
    EXPECT_EQ(found[2].bytes, kTim8.size());
}

TEST(TimScan, TimEndingExactlyAtTheEndCountsOneByteShortDoesNot)
{
    Bytes c = noise(64, 3);
    place(c, 64, kTim16);
    EXPECT_EQ(offsetsOf(scanBytes(c)), (std::vector<uint64_t>{64}));
    EXPECT_TRUE(scanBytes(cut(c, c.size() - 1)).empty());
}

TEST(TimScan, BytesOfAFoundTimAreNotSearchedAgain)
{
    // A TIM whose pixel bytes hold another whole TIM: only the outer counts.
    Bytes inner = kTim16;
    inner.resize(24, 0);
    const Bytes outer = tim16(6, 2, [&] {
        std::vector<uint16_t> words;
        for (size_t i = 0; i < inner.size(); i += 2)
            words.push_back(static_cast<uint16_t>(inner[i] | inner[i + 1] << 8));
        return words;
    }());
    Bytes c = outer;
    place(c, 48, kTim4);
    EXPECT_EQ(offsetsOf(scanBytes(c)), (std::vector<uint64_t>{0, 48}));
}

TEST(TimScan, EmptyAndTinyDataHoldNothing)
{
    EXPECT_TRUE(scanBytes({}).empty());
    EXPECT_TRUE(scanBytes({0x10}).empty());
    EXPECT_TRUE(scanBytes({0x10, 0, 0, 0, 2, 0, 0}).empty());
    EXPECT_TRUE(scanBytes(cut(kTim16, 19)).empty());
}

TEST(TimScan, StopsWhenAsked)
{
    Bytes c = kTim16;
    place(c, 32, kTim16);
    int calls = 0;
    ScanForTims(*MakeScanData(RawBytes{c.data(), c.size(), {}, {}}), [&](const FoundTim&) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST(TimScan, DecodeLengthReachesThePaletteTheDecoderReads)
{
    // An 8-bit TIM with a 16-entry CLUT: the decoder reads 256 words.
    const Bytes small = timIndexed(9, rampClut(16), 1, 1, {1, 2});
    Bytes c = small;
    c.resize(2000, 0);
    const std::vector<FoundTim> found = scanBytes(c);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].bytes, small.size());
    EXPECT_EQ(DecodeLength(found[0], c.size()), 20u + 512);
    EXPECT_EQ(DecodeLength(found[0], small.size() + 4), small.size() + 4) << "only as far as the data goes";
    FoundTim big16{0, 2, 1, 1, 0, 22};
    EXPECT_EQ(DecodeLength(big16, 100), 22u);
}

TEST(TimScan, CopiedPiecesFindWhatTheBytesInPlaceFind)
{
    // A few megabytes, so that the data goes in several pieces; TIMs at the
    // start, across piece borders of every power of two from 64 KiB up, and
    // at the very end.
    Bytes c = noise(3 << 20, 5);
    std::vector<uint64_t> at{0};
    for (uint64_t border = 64 << 10; border < c.size(); border *= 2)
        at.push_back(border - 8);
    at.push_back(c.size() - kTim8.size() / 4 * 4 - 4);
    for (const uint64_t offset : at)
        place(c, static_cast<size_t>(offset), kTim8);
    ASSERT_EQ(c.size(), size_t{3} << 20);
    int copies = 0;
    RawBytes raw{c.data(), c.size(), {}, [&](uint64_t offset, uint8_t* out, size_t count) {
        ++copies;
        std::memcpy(out, c.data() + offset, count);
        return true;
    }};
    EXPECT_EQ(offsetsOf(scan(*MakeScanData(raw))), at);
    EXPECT_GT(copies, 1);
    // A copy that fails leaves the piece to be read in place.
    raw.copy = [](uint64_t, uint8_t*, size_t) { return false; };
    EXPECT_EQ(offsetsOf(scan(*MakeScanData(raw))), at);
    // The pieces searched are the copies, not the bytes in place.
    const Bytes plain = noise(c.size(), 5);
    raw.copy = [&](uint64_t offset, uint8_t* out, size_t count) {
        std::memcpy(out, plain.data() + offset, count);
        return true;
    };
    EXPECT_TRUE(scan(*MakeScanData(raw)).empty());
}

// --- Raw CD images ---------------------------------------------------------

namespace {

enum SectorKind { MODE1, FORM1, FORM2, NO_SYNC };

// A raw 2352-byte sector carrying user (2048 bytes, or 2324 for Form 2).
Bytes sector(SectorKind kind, const Bytes& user)
{
    Bytes s(kCdSectorBytes, 0);
    if (kind != NO_SYNC) {
        s[0] = 0;
        std::memset(&s[1], 0xFF, 10);
        s[11] = 0;
    }
    s[15] = kind == MODE1 ? 1 : 2;
    const size_t at = kind == MODE1 ? 16 : 24;
    if (kind == FORM2) {
        s[18] = s[22] = 0x20;
    } else if (kind == FORM1) {
        s[18] = s[22] = 0x08;
    }
    std::memcpy(&s[at], user.data(), std::min(user.size(), kCdSectorBytes - at));
    return s;
}

} // namespace

TEST(CdImage, JoinsForm1AndMode1UserDataAndSkipsForm2)
{
    // User data: a TIM at 100 of the first sector, and a large 16-bit TIM
    // that starts at 2040 and runs over three sector boundaries, with a
    // Form 2 sector (holding a TIM of its own) in between.
    const Bytes crossing = tim16(40, 60, [] {
        std::vector<uint16_t> w(2400);
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = static_cast<uint16_t>(i * 7);
        return w;
    }());
    ASSERT_GT(crossing.size(), 2 * kCdUserBytes);
    Bytes user = noise(4 * kCdUserBytes, 9);
    place(user, 100, kTim4);
    place(user, 2040, crossing);
    ASSERT_EQ(user.size(), 4 * kCdUserBytes);

    Bytes form2user = noise(2324, 5);
    place(form2user, 0, kTim16);
    auto part = [&](size_t i) { return Bytes(user.begin() + i * kCdUserBytes, user.begin() + (i + 1) * kCdUserBytes); };
    Bytes image;
    for (const Bytes& s : {sector(MODE1, part(0)), sector(FORM1, part(1)), sector(FORM2, form2user),
                           sector(FORM1, part(2)), sector(MODE1, part(3))})
        image.insert(image.end(), s.begin(), s.end());

    ASSERT_TRUE(LooksLikeCdImage(image.data(), image.size()));
    const auto data = MakeScanData(RawBytes{image.data(), image.size(), {}, {}});
    EXPECT_EQ(data->size(), 4 * kCdUserBytes);
    const std::vector<FoundTim> found = scan(*data);
    ASSERT_EQ(offsetsOf(found), (std::vector<uint64_t>{100, 2040}));
    EXPECT_EQ(found[1].width, 40);
    EXPECT_EQ(found[1].height, 60);
    // The bytes read back across the sector boundaries are the TIM's.
    Bytes back(crossing.size());
    ASSERT_TRUE(data->read(2040, back.data(), back.size()));
    EXPECT_EQ(back, crossing);
    // Reading stops at the end of the joined data.
    uint8_t byte;
    EXPECT_TRUE(data->read(4 * kCdUserBytes - 1, &byte, 1));
    EXPECT_FALSE(data->read(4 * kCdUserBytes - 1, &byte, 2));
}

TEST(CdImage, SectorWithoutSyncIsSkippedAndPlainDataStaysPlain)
{
    Bytes image;
    for (const Bytes& s : {sector(MODE1, kTim16), sector(NO_SYNC, kTim8), sector(MODE1, noise(2048, 1))})
        image.insert(image.end(), s.begin(), s.end());
    const auto data = MakeScanData(RawBytes{image.data(), image.size(), {}, {}});
    EXPECT_EQ(data->size(), 2 * kCdUserBytes);
    EXPECT_EQ(offsetsOf(scan(*data)), (std::vector<uint64_t>{0}));

    // One byte more and it is not an image: the sector headers are data.
    Bytes plain = image;
    plain.push_back(0);
    EXPECT_FALSE(LooksLikeCdImage(plain.data(), plain.size()));
    EXPECT_EQ(MakeScanData(RawBytes{plain.data(), plain.size(), {}, {}})->size(), plain.size());
}

TEST(CdImage, ReleasedRangesCoverTheWholeImageOnce)
{
    Bytes image;
    for (int i = 0; i < 3000; ++i) {
        const Bytes s = sector(i % 3 == 2 ? FORM2 : FORM1, noise(2048, static_cast<uint32_t>(i)));
        image.insert(image.end(), s.begin(), s.end());
    }
    uint64_t releasedTotal = 0;
    RawBytes raw{image.data(), image.size(), [&](uint64_t, uint64_t length) { releasedTotal += length; }, {}};
    const auto data = MakeScanData(raw);
    EXPECT_EQ(releasedTotal, image.size()) << "the look at the headers";
    releasedTotal = 0;
    scan(*data);
    EXPECT_EQ(releasedTotal, image.size()) << "the scan";
}
