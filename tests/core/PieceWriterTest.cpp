// WriteFileSafely with content made piece by piece (ByteSource): every
// road of the writer takes all the pieces, in order, and the file holds
// them whole; a refused write leaves no piece anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "CaseName.h"
#include "FileWriter.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Hands out at most kPiece bytes at a time from a buffer of its own, which
// it overwrites on every call, as a maker of bands does.
class SmallPieces final : public ByteSource {
public:
    static constexpr size_t kPiece = 7;

    explicit SmallPieces(Bytes content) : content_(std::move(content)) {}
    size_t size() const override { return content_.size(); }
    const uint8_t* piece(size_t offset, size_t& count) override
    {
        EXPECT_LT(offset, content_.size());
        if (offset == 0)
            ++starts;
        if (offset >= failAt) {
            count = 0;
            return nullptr;
        }
        count = std::min(kPiece, content_.size() - offset);
        std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer_);
        std::fill(buffer_ + count, buffer_ + kPiece, 0xEE);
        ++calls;
        return buffer_;
    }

    int starts = 0;
    int calls = 0;
    size_t failAt = SIZE_MAX; // from here on no bytes can be made

private:
    Bytes content_;
    uint8_t buffer_[kPiece] = {};
};

Bytes content(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i * 37 + i / 251);
    return b;
}

struct PieceCase {
    const char* name;
    WriteMode mode;
    std::function<void(const std::string& path)> prepare; // what is at path before
};

const PieceCase kPieceCases[] = {
    {"NewFile", WriteMode::NO_REPLACE, [](const std::string&) {}},
    {"NewFileReplaceMode", WriteMode::REPLACE, [](const std::string&) {}},
    {"ReplacesLongerFile", WriteMode::REPLACE, [](const std::string& p) { writeFile(p, Bytes(50000, 'o')); }},
    {"ReplacesShorterFile", WriteMode::REPLACE, [](const std::string& p) { writeFile(p, Bytes(3, 'o')); }},
    // Written in place: the pieces go into the old file itself.
    {"HardLinkedFile", WriteMode::REPLACE,
     [](const std::string& p) {
         writeFile(p, Bytes(50000, 'o'));
         std::error_code error;
         fs::create_hard_link(fs::u8path(p), fs::u8path(p + ".link"), error);
         if (error)
             GTEST_SKIP() << "no hard links here: " << error.message();
     }},
};

class PieceWriter : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceWriter, FileHoldsEveryPieceInOrder)
{
    const PieceCase& c = GetParam();
    TempDir dir;
    const std::string path = dir / "out.bmp";
    c.prepare(path);
    if (testing::Test::IsSkipped())
        return;
    const std::vector<std::string> names = fs::exists(fs::u8path(path)) ? entriesOf(dir.path())
                                                                       : std::vector<std::string>{"out.bmp"};
    const Bytes expected = content(10007);
    SmallPieces pieces(expected);
    std::error_code reason;
    ASSERT_EQ(WriteFileSafely(path.c_str(), pieces, c.mode, reason), WRITE_OK) << reason.message();
    EXPECT_EQ(readFile(path), expected);
    // Each start (one per road tried) asks for every piece once.
    EXPECT_GE(pieces.starts, 1);
    EXPECT_EQ(pieces.calls,
              pieces.starts * static_cast<int>((expected.size() + SmallPieces::kPiece - 1) / SmallPieces::kPiece));
    EXPECT_EQ(entriesOf(dir.path()), names) << "nothing left behind";
    for (const std::string& name : names)
        EXPECT_EQ(readFile(dir / name), expected) << name;
}

INSTANTIATE_TEST_SUITE_P(Roads, PieceWriter, testing::ValuesIn(kPieceCases), CaseName());

TEST(PieceWriter, RefusedWriteKeepsWhatIsThere)
{
    TempDir dir;
    const std::string path = dir / "out.bmp";
    writeFile(path, Bytes(3, 'o'));
    SmallPieces pieces(content(100));
    std::error_code reason;
    EXPECT_EQ(WriteFileSafely(path.c_str(), pieces, WriteMode::NO_REPLACE, reason), WRITE_EXISTS);
    EXPECT_EQ(readFile(path), Bytes(3, 'o'));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"out.bmp"});
}

// The maker of the content fails half way (its input cannot be read): the
// write fails, and whatever was there stays.
TEST(PieceWriter, PieceThatCannotBeMadeFailsTheWrite)
{
    for (const bool replaces : {false, true}) {
        TempDir dir;
        const std::string path = dir / "out.bmp";
        if (replaces)
            writeFile(path, Bytes(3, 'o'));
        const std::vector<std::string> before = entriesOf(dir.path());
        SmallPieces pieces(content(1000));
        pieces.failAt = 500;
        std::error_code reason;
        EXPECT_EQ(WriteFileSafely(path.c_str(), pieces, WriteMode::REPLACE, reason), WRITE_SHORT);
        EXPECT_EQ(reason, std::errc::io_error) << reason.message();
        EXPECT_EQ(entriesOf(dir.path()), before) << (replaces ? "over an old file" : "new file");
        if (replaces) {
            EXPECT_EQ(readFile(path), Bytes(3, 'o'));
        }
    }
}

TEST(PieceWriter, EmptyContentMakesAnEmptyFile)
{
    TempDir dir;
    SmallPieces pieces(Bytes{});
    std::error_code reason;
    EXPECT_EQ(WriteFileSafely((dir / "out.bmp").c_str(), pieces, WriteMode::NO_REPLACE, reason), WRITE_OK);
    EXPECT_EQ(readFile(dir / "out.bmp"), Bytes{});
    EXPECT_EQ(pieces.calls, 0);
}

} // namespace
