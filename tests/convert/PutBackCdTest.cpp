// kuvro-convert --into a raw CD image made here: Mode 1, Mode 2 Form 1 and
// Form 2 sectors, one with a zeroed EDC, and a TIM across a sector
// boundary (over a Form 2 sector between). After a put-back every sector
// whose user data changed verifies (by a verifier that shares nothing with
// the program's encoder) and every other byte of the image is as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CdSectorCode.h"
#include "CdSectorVerifier.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"

using fixture::Bytes;

namespace {

constexpr size_t kSector = 2352;
constexpr size_t kUser = 2048;

// A 16-bit TIM of 1220 bytes at user offset 0x400: it runs from the first
// sector into the third (the second is Form 2). A small one at 0x1900, in
// the fifth sector.
constexpr size_t kCrossingAt = 0x400;
constexpr size_t kSmallAt = 0x1900;

Bytes crossingTim()
{
    std::vector<uint16_t> words(600);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint16_t>(0x1234 + i);
    return fixture::tim16(20, 30, words);
}

const Bytes kSmall = fixture::tim16(3, 2, {1, 2, 3, 4, 5, 6});

struct SectorPlan {
    int mode;
    uint8_t submode;
    bool zeroedEdc;
};

// Mode 1; Form 2; Form 1; Mode 1 with a zeroed EDC; Form 1.
const SectorPlan kSectors[] = {{1, 0, false}, {2, 0x20, false}, {2, 0x08, false}, {1, 0, true}, {2, 0x08, false}};

size_t userAt(const SectorPlan& plan)
{
    return plan.mode == 1 ? 16 : 24;
}

// The image, its user data given: each data sector gets the next 2048
// bytes, with valid codes (but for the zeroed EDC); the Form 2 sector
// gets noise.
Bytes image(const Bytes& user)
{
    std::mt19937 random(9);
    Bytes out;
    size_t next = 0;
    for (size_t s = 0; s < std::size(kSectors); ++s) {
        const SectorPlan& plan = kSectors[s];
        Bytes sector(kSector);
        for (uint8_t& b : sector)
            b = static_cast<uint8_t>(random());
        std::memset(&sector[1], 0xFF, 10);
        sector[0] = sector[11] = 0;
        sector[12] = 0;
        sector[13] = 2;
        sector[14] = static_cast<uint8_t>(s);
        sector[15] = static_cast<uint8_t>(plan.mode);
        if (plan.mode == 2) {
            sector[16] = sector[20] = 1;
            sector[18] = sector[22] = plan.submode;
        } else {
            std::memset(&sector[2068], 0, 8);
        }
        if (plan.submode != 0x20) {
            std::memcpy(&sector[userAt(plan)], &user[next], kUser);
            next += kUser;
            RebuildCdSectorCode(sector.data());
            if (plan.zeroedEdc)
                std::memset(&sector[2064], 0, 4);
        }
        out.insert(out.end(), sector.begin(), sector.end());
    }
    return out;
}

Bytes userData()
{
    Bytes user(4 * kUser, 0x55);
    const Bytes crossing = crossingTim();
    std::memcpy(&user[kCrossingAt], crossing.data(), crossing.size());
    std::memcpy(&user[kSmallAt], kSmall.data(), kSmall.size());
    return user;
}

struct CdCase {
    const char* name;
    std::vector<size_t> crossingEdits; // bytes of the crossing TIM changed
    std::set<size_t> rebuilt;          // the sectors that change
    std::string listLine;              // its line of --list
};

const CdCase kCdCases[] = {
    {"BothSidesOfTheBoundary", {20, 1219}, {0, 2, 4}, "d@00000400.tim\t00000400\t16-bit\t20x30\t-\t1220\t2\t2\n"},
    {"OnlyAfterTheBoundary", {1218, 1219}, {2, 4}, "d@00000400.tim\t00000400\t16-bit\t20x30\t-\t1220\t2\t1\n"},
    {"OnlyBeforeTheBoundary", {21}, {0, 4}, "d@00000400.tim\t00000400\t16-bit\t20x30\t-\t1220\t1\t1\n"},
};

class PutBackCd : public testing::TestWithParam<CdCase> {};

TEST_P(PutBackCd, ChangedSectorsVerifyAndTheRestStays)
{
    const CdCase& c = GetParam();
    const Bytes original = image(userData());
    Bytes crossing = crossingTim();
    for (size_t at : c.crossingEdits)
        crossing[at] ^= 0xA5;
    Bytes small = kSmall;
    small.back() ^= 0x01;

    TempDir dir;
    writeFile(dir / "disc.bin", original);
    writeFile(dir / "d@00000400.tim", crossing);
    writeFile(dir / "d@00001900.tim", small);
    const std::string scanned = runConvert({"--scan", "--list", "disc.bin"}, dir.path()).out;
    ASSERT_NE(scanned.find("\t00000400\t16-bit\t20x30\t"), std::string::npos) << scanned;

    ToolRun run = runConvert({"--into", "disc.bin", "--list", "d@00000400.tim", "d@00001900.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "name\toffset\tkind\tsize\tpalette\tbytes\tchanged\tsectors\n" + c.listLine
                           + "d@00001900.tim\t00001900\t16-bit\t3x2\t-\t32\t1\t1\n");
    EXPECT_EQ(readFile(dir / "disc.bin"), original);

    run = runConvert({"--into", "disc.bin", "d@00000400.tim", "d@00001900.tim"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes after = readFile(dir / "disc.bin");
    ASSERT_EQ(after.size(), original.size());

    // What the sectors hold before their codes: the new user data.
    Bytes user = userData();
    std::memcpy(&user[kCrossingAt], crossing.data(), crossing.size());
    std::memcpy(&user[kSmallAt], small.data(), small.size());
    const Bytes expected = image(user);
    for (size_t s = 0; s < std::size(kSectors); ++s) {
        const Bytes sector(after.begin() + static_cast<long>(s * kSector),
                           after.begin() + static_cast<long>((s + 1) * kSector));
        const Bytes old(original.begin() + static_cast<long>(s * kSector),
                        original.begin() + static_cast<long>((s + 1) * kSector));
        if (c.rebuilt.count(s) == 0) {
            EXPECT_EQ(sector, old) << "sector " << s << " is untouched";
            continue;
        }
        EXPECT_EQ(cdverify::verify(sector), "") << "sector " << s;
        const size_t codesAt = kSectors[s].mode == 1 ? 2064 : 2072;
        EXPECT_TRUE(std::equal(sector.begin(), sector.begin() + static_cast<long>(codesAt),
                               expected.begin() + static_cast<long>(s * kSector)))
            << "sector " << s << ": its header and new user data";
        if (kSectors[s].mode == 1) {
            EXPECT_TRUE(std::equal(&sector[2068], &sector[2076], &old[2068])) << "sector " << s;
        }
    }
    EXPECT_EQ(runConvert({"--scan", "--list", "disc.bin"}, dir.path()).out, scanned);
}

INSTANTIATE_TEST_SUITE_P(Edits, PutBackCd, testing::ValuesIn(kCdCases), CaseName());

// A copy of the image in another folder is made the same way, the image
// itself untouched; a refused picture writes nothing.
TEST(PutBackCdCopy, IntoAFolderAndRefusal)
{
    const Bytes original = image(userData());
    Bytes small = kSmall;
    small.back() ^= 0x01;
    TempDir dir;
    std::filesystem::create_directories(dir / "out");
    writeFile(dir / "disc.bin", original);
    writeFile(dir / "d@00001900.tim", small);
    writeFile(dir / "d@00001904.tim", small);
    ToolRun run = runConvert({"--into", "disc.bin", "-o", "out", "d@00001900.tim", "d@00001904.tim"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kuvro-convert: d@00001904.tim: no TIM at offset 00001904 of the container\n");
    EXPECT_EQ(treeOf(dir / "out"), std::set<std::string>{});
    run = runConvert({"--into", "disc.bin", "-o", "out", "d@00001900.tim"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "disc.bin"), original);
    const Bytes copy = readFile(dir / "out/disc.bin");
    ASSERT_EQ(copy.size(), original.size());
    EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + 4 * static_cast<long>(kSector), original.begin()));
    EXPECT_EQ(cdverify::verify(Bytes(copy.begin() + 4 * static_cast<long>(kSector), copy.end())), "");
}

} // namespace
