// PatchedFile's own pieces, which the writer takes where the system copies
// nothing itself (Windows, and file systems without copy_file_range): the
// source's bytes with the patches over them, piece by piece, on every
// system; and nothing at all once the patches are withdrawn.

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <random>
#include <vector>

#include "FileReader.h"
#include "PatchedFile.h"
#include "TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PatchedFilePieces, SourceWithPatchesOverAcrossPieces)
{
    std::mt19937 random(7);
    Bytes source((size_t{2} << 20) + 777);
    for (uint8_t& b : source)
        b = static_cast<uint8_t>(random());
    const FilePatches patches = {
        {0, Bytes(3, 0xA1)},
        {(size_t{1} << 20) - 2, Bytes(5, 0xB2)}, // across the first piece's end
        {source.size() - 1, Bytes(1, 0xC3)},
    };
    Bytes expected = source;
    for (const FilePatch& p : patches)
        std::copy(p.bytes.begin(), p.bytes.end(), expected.begin() + static_cast<long>(p.offset));

    TempDir dir;
    writeFile(dir / "source.bin", source);
    FileReader reader;
    std::error_code reason;
    ASSERT_TRUE(reader.Open((dir / "source.bin").c_str(), reason)) << reason.message();
    PatchedFile content(reader, patches);
    ASSERT_EQ(content.size(), source.size());
    Bytes made;
    while (made.size() < content.size()) {
        size_t count = 0;
        const uint8_t* bytes = content.piece(made.size(), count);
        ASSERT_NE(bytes, nullptr);
        ASSERT_GT(count, 0u);
        made.insert(made.end(), bytes, bytes + count);
    }
    EXPECT_EQ(made, expected);
    // A piece may start anywhere, inside a patch too.
    size_t count = 0;
    const uint8_t* bytes = content.piece((size_t{1} << 20), count);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(Bytes(bytes, bytes + 3), Bytes(3, 0xB2));
}

TEST(PatchedFilePieces, WithdrawnPatchesGiveNoBytes)
{
    TempDir dir;
    writeFile(dir / "source.bin", Bytes(100, 1));
    FileReader reader;
    std::error_code reason;
    ASSERT_TRUE(reader.Open((dir / "source.bin").c_str(), reason));
    std::promise<std::optional<FilePatches>> promise;
    promise.set_value(std::nullopt);
    PatchedFile content(reader, promise.get_future().share());
    size_t count = 0;
    EXPECT_EQ(content.piece(0, count), nullptr);
    EXPECT_EQ(content.patches(), nullptr);
}

} // namespace
