// The image data's zlib stream, made either way (in bands on several threads
// with zlib, in one piece with libdeflate), inflated by zlib and compared
// with the rows as filtered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "CaseName.h"
#include "PngBands.h"
#include "PngOnePiece.h"
#include "PngRows.h"
#include "TimCheck.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

// One way of making the stream: name becomes the case's name, coding holds the filter and deflate,
// and inBands picks DeflateInBands over DeflateInOnePiece.
struct StreamCase {
    const char* name;
    RowCoding coding;
    bool inBands;
};

class PngStream : public testing::TestWithParam<StreamCase> {};

// Three bands' worth of rows of a picture with both runs and detail, so that
// every coding finds matches near and far.
std::vector<uint16_t> pictureWords(int16_t w, int16_t h)
{
    // Columns where x % 97 < 40 hold one word per eight rows, giving long runs; the others hold a
    // hash of x ^ y, giving detail.
    std::vector<uint16_t> words;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x)
            words.push_back(x % 97 < 40 ? static_cast<uint16_t>(y / 8 * 33) : static_cast<uint16_t>((x ^ y) * 40503u));
    }
    return words;
}

std::vector<uint8_t> filteredRows(const PngRows& rows, RowFilter filter)
{
    // Each row takes its filter byte plus rowBytes, the layout of PNG image data before deflate.
    std::vector<uint8_t> out(static_cast<size_t>(rows.height()) * (rows.rowBytes() + 1));
    // Rows alternate between two buffers, so the previous row's pointer stays valid while the next
    // row is read into the other one; the first row has no previous row.
    std::vector<uint8_t> buffers[2];
    const uint8_t* previous = nullptr;
    for (int32_t y = 0; y < rows.height(); ++y) {
        const uint8_t* current = rows.row(y, buffers[y & 1]);
        FilterRow(filter, rows, current, previous, out.data() + static_cast<size_t>(y) * (rows.rowBytes() + 1));
        previous = current;
    }
    return out;
}

// EXPECT rather than ASSERT, since gtest's ASSERT works only in functions returning void. The
// bands' pieces, joined in order, must form one zlib stream.
std::vector<uint8_t> made(const PngRows& rows, const StreamCase& c, unsigned threads)
{
    std::vector<uint8_t> stream;
    if (c.inBands) {
        std::vector<std::vector<uint8_t>> pieces;
        EXPECT_TRUE(DeflateInBands(rows, c.coding, threads, pieces));
        for (const std::vector<uint8_t>& piece : pieces)
            stream.insert(stream.end(), piece.begin(), piece.end());
    } else {
        EXPECT_TRUE(DeflateInOnePiece(rows, c.coding, stream));
    }
    return stream;
}

TEST_P(PngStream, InflatesToTheFilteredRowsForAnyNumberOfThreads)
{
    const StreamCase& c = GetParam();
    const int16_t w = 700, h = 1500;
    const Bytes tim = tim16(w, h, pictureWords(w, h));
    TimLayout layout;
    ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
    const PngRows rows(tim.data(), layout, AlphaMode::NONE);
    // The rows must qualify for both ways, so each case really takes its own path.
    ASSERT_TRUE(FitsInOnePiece(rows));
    ASSERT_TRUE(WantsBands(rows));

    const std::vector<uint8_t> stream = made(rows, c, 1);
    // Three threads must give the very bytes of one.
    EXPECT_EQ(made(rows, c, 3), stream);
    const std::vector<uint8_t> expected = filteredRows(rows, c.coding.filter);
    // One byte of room beyond the expected size lets a stream one byte too long still inflate, so
    // the comparison below fails on it.
    std::vector<uint8_t> inflated(expected.size() + 1);
    uLongf length = static_cast<uLongf>(inflated.size());
    // uncompress checks the header and the checksum as well.
    ASSERT_EQ(uncompress(inflated.data(), &length, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
    inflated.resize(length);
    EXPECT_TRUE(inflated == expected);
    // The picture's runs must at least halve the filtered rows.
    EXPECT_LT(stream.size(), expected.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Codings, PngStream,
    testing::Values(StreamCase{"bands_none", {RowFilter::NONE, false}, true},
                    StreamCase{"bands_sub", {RowFilter::SUB, false}, true},
                    StreamCase{"bands_up_runs", {RowFilter::UP, true}, true},
                    StreamCase{"one_piece_none", {RowFilter::NONE, false}, false},
                    StreamCase{"one_piece_sub", {RowFilter::SUB, false}, false},
                    StreamCase{"one_piece_up", {RowFilter::UP, false}, false}),
    CaseName());

} // namespace
