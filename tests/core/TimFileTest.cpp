// TimFile: a TIM file checked from its first bytes, its rows read as they
// are needed. It accepts what CheckTim accepts, with the same layout, reads
// the very bytes of the file, and a file cut short meanwhile gives a failed
// read: no signal, no output.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CaseName.h"
#include "BmpImage.h"
#include "DecoderFixture.h"
#include "FileWriter.h"
#include "TempDir.h"
#include "TimCheck.h"
#include "TimFile.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

struct AcceptedCase {
    const char* name;
    Bytes tim;
};

std::vector<uint16_t> manyPalettes(int entries, int count)
{
    std::vector<uint16_t> words;
    for (int i = 0; i < entries * count; ++i)
        words.push_back(static_cast<uint16_t>(i * 7));
    return words;
}

const AcceptedCase kAccepted[] = {
    {"SixteenBit", kGood16},
    {"FourBit", kGood4},
    {"EightBit", kGood8},
    // Headers past the first read: a second and a third round.
    {"ClutOfManyPalettes", timIndexed(8, manyPalettes(16, 300), 3, 4, sequence(24))},
    // The palette is read past a CLUT block of length 0, over the pixel block.
    {"ClutLengthZero", timIndexed(8, rampClut(16), 5, 3, sequence(30), 0)},
    {"NoRows", tim16(3, 0, {})},
};

class AcceptedFile : public testing::TestWithParam<AcceptedCase> {};

bool sameLayout(const TimLayout& a, const TimLayout& b)
{
    return a.kind == b.kind && a.w == b.w && a.h == b.h && a.pixelsAt == b.pixelsAt && a.width == b.width
        && a.rowBytes == b.rowBytes && a.stride == b.stride && a.pixelOffset == b.pixelOffset
        && a.paletteEntries == b.paletteEntries && a.palettes == b.palettes && a.bitCount == b.bitCount
        && a.totalSize == b.totalSize;
}

TEST_P(AcceptedFile, SameLayoutHeadAndRowsAsTheWholeFile)
{
    const Bytes& tim = GetParam().tim;
    TimLayout whole;
    ASSERT_EQ(CheckTim(tim.data(), tim.size(), &whole), TIM_OK);
    TimLayout fromHead;
    ASSERT_EQ(CheckTimFromHead(tim, &fromHead), TIM_OK);
    EXPECT_TRUE(sameLayout(fromHead, whole));

    TempDir dir;
    writeFile(dir / "in.tim", tim);
    TimFile file;
    ASSERT_TRUE(file.Open((dir / "in.tim").c_str()));
    EXPECT_TRUE(sameLayout(file.layout(), whole));
    EXPECT_TRUE(std::equal(file.head(), file.head() + whole.pixelsAt, tim.begin()));
    if (whole.h > 0) {
        const size_t rowBytes = 2 * static_cast<size_t>(whole.w);
        const uint8_t* rows = file.rows(0, whole.h);
        ASSERT_NE(rows, nullptr) << file.reason().message();
        EXPECT_TRUE(std::equal(rows, rows + rowBytes * static_cast<size_t>(whole.h),
                               tim.begin() + static_cast<std::ptrdiff_t>(whole.pixelsAt)));
        const uint8_t* last = file.rows(whole.h - 1, 1);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(std::equal(last, last + rowBytes,
                               tim.begin() + static_cast<std::ptrdiff_t>(whole.pixelsAt + rowBytes * (whole.h - 1))));
    }
}

// The BMP made from the head and the rows read is the decoder's, palette
// included.
TEST_P(AcceptedFile, GivesTheDecodersBitmap)
{
    const Bytes& tim = GetParam().tim;
    CKuvro decoder;
    ASSERT_EQ(decoder.LoadBytes(tim.data(), tim.size()), 0);
    ASSERT_EQ(decoder.MakeBitmap(), 0);
    TempDir dir;
    writeFile(dir / "in.tim", tim);
    TimFile file;
    ASSERT_TRUE(file.Open((dir / "in.tim").c_str()));
    BmpBytes bmp(file.head(), file.layout(), 0, file);
    Bytes made;
    size_t count = 0;
    for (size_t offset = 0; offset < bmp.size(); offset += count) {
        const uint8_t* piece = bmp.piece(offset, count);
        ASSERT_NE(piece, nullptr);
        made.insert(made.end(), piece, piece + count);
    }
    EXPECT_EQ(made, Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize));
}

INSTANTIATE_TEST_SUITE_P(Files, AcceptedFile, testing::ValuesIn(kAccepted), CaseName());

TEST(TimFile, FolderAndMissingFileAreLeftToTheDecoder)
{
    TempDir dir;
    TimFile file;
    EXPECT_FALSE(file.Open(dir.path().c_str()));
    EXPECT_FALSE(file.Open((dir / "missing.tim").c_str()));
}

// Another program cuts the file short after it was checked: the rows
// cannot be read, and the BMP written from them is not placed.
TEST(TimFile, FileCutShortGivesAFailedReadAndNoOutput)
{
    TempDir dir;
    std::vector<uint16_t> words(64 * 64);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint16_t>(i);
    const Bytes tim = tim16(64, 64, words);
    writeFile(dir / "in.tim", tim);
    TimFile file;
    ASSERT_TRUE(file.Open((dir / "in.tim").c_str()));
    std::filesystem::resize_file(std::filesystem::u8path(dir / "in.tim"), tim.size() / 2);

    EXPECT_EQ(file.rows(0, 64), nullptr);
    EXPECT_EQ(file.reason(), std::errc::io_error) << file.reason().message();
    EXPECT_NE(file.rows(0, 8), nullptr) << "the rows still there are read";

    BmpBytes bmp(file.head(), file.layout(), 0, file, 4096);
    std::error_code reason;
    EXPECT_EQ(WriteFileSafely((dir / "out.bmp").c_str(), bmp, WriteMode::NO_REPLACE, reason), WRITE_SHORT);
    EXPECT_EQ(reason, std::errc::io_error) << reason.message();
    EXPECT_TRUE(bmp.unreadable());
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"in.tim"});
}

} // namespace
