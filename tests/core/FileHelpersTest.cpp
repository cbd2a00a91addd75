// The file helpers as every system has them; names are UTF-8.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FileHelpers.h"
#include "TempDir.h"

namespace fs = std::filesystem;

// A 6-byte buffer over a 3-byte file: ReadFileBytes fills the first 3 bytes, reports 3 through got
// and leaves bytes 3 to 5 at their old value 1.
TEST(ReadFileBytes, ReadsWhatThereIsAndKeepsTheRest)
{
    TempDir dir;
    writeFile(dir / "三つ", {7, 8, 9});
    uint8_t buffer[6] = {1, 1, 1, 1, 1, 1};
    // -5 is a count ReadFileBytes never reports, so the checks below show got was really set.
    int32_t got = -5;
    EXPECT_EQ(ReadFileBytes((dir / "三つ").c_str(), buffer, 6, &got), 0);
    EXPECT_EQ(got, 3);
    const uint8_t expected[6] = {7, 8, 9, 1, 1, 1};
    EXPECT_EQ(std::memcmp(buffer, expected, 6), 0);

    // Asking for 2 of the 3 bytes still succeeds and the count pointer may be left out; a missing
    // file answers 1 and sets got to 0.
    EXPECT_EQ(ReadFileBytes((dir / "三つ").c_str(), buffer, 2), 0);
    EXPECT_EQ(ReadFileBytes((dir / "missing").c_str(), buffer, 2, &got), 1);
    EXPECT_EQ(got, 0);
}

TEST(WriteFileBytes, CreatesReplacesAndEmpties)
{
    TempDir dir;
    const std::string path = dir / "出力.bmp";
    const std::vector<uint8_t> bytes = {'B', 'M', 0, 1, 2, 3};
    EXPECT_EQ(WriteFileBytes(path.c_str(), bytes.data(), 6), WRITE_OK);
    EXPECT_EQ(readFile(path), bytes);

    const std::vector<uint8_t> other = {5, 4};
    EXPECT_EQ(WriteFileBytes(path.c_str(), other.data(), 2), WRITE_OK);
    EXPECT_EQ(readFile(path), other);

    // A zero length empties an existing file, and with a null pointer it still creates an empty
    // new one.
    EXPECT_EQ(WriteFileBytes(path.c_str(), other.data(), 0), WRITE_OK);
    EXPECT_TRUE(readFile(path).empty());
    EXPECT_EQ(WriteFileBytes((dir / "new-empty").c_str(), nullptr, 0), WRITE_OK);
    EXPECT_EQ(GetFileLength((dir / "new-empty").c_str()), 0);
    // Only the two written names are in the folder, so no temporary entry stays behind after any
    // of the writes.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"new-empty", "出力.bmp"}));
}

TEST(WriteFileBytes, CannotCreateLeavesEverythingAsItWas)
{
    TempDir dir;
    writeFile(dir / "plain", {1, 2, 3});
    fs::create_directory(fs::u8path(dir / "folder.bmp"));
    const uint8_t bytes[] = {4, 5, 6, 7};
    // Each path fails before anything is made: a missing parent folder, a regular file used as a
    // folder, an existing folder, and an empty name.
    const std::string cases[] = {
        dir / "missing-folder/out.bmp",
        dir / "plain/below.bmp", // a path below a regular file
        dir / "folder.bmp",
        "",
    };
    for (const auto& path : cases)
        EXPECT_EQ(WriteFileBytes(path.c_str(), bytes, 4), WRITE_CANNOT_CREATE) << path;
    EXPECT_EQ(readFile(dir / "plain"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"folder.bmp", "plain"}));
}
