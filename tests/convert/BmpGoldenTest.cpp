// The BMP files kuvro-convert writes with no options stay byte for byte what
// they were: every sample and every real TIM file against the SHA-256 of
// its BMP kept in tests/data/bmp-golden.sha256.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "RunTool.h"
#include "Sha256.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Input path (relative to the source tree) to the hash of its BMP.
std::map<std::string, std::string> goldenHashes()
{
    std::map<std::string, std::string> hashes;
    std::ifstream in(std::string(KUVRO_TEST_DATA) + "/bmp-golden.sha256");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string hash, path;
        fields >> hash >> path;
        hashes[path] = hash;
    }
    return hashes;
}

// Every .tim file below folder, relative to the source tree.
void collectTims(const std::string& folder, std::vector<std::string>& paths)
{
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KUVRO_SOURCE_DIR) / folder)) {
        if (entry.path().extension() == ".tim")
            paths.push_back(fs::relative(entry.path(), KUVRO_SOURCE_DIR).string());
    }
}

TEST(BmpGolden, EveryFileGivesTheRecordedBytes)
{
    const std::map<std::string, std::string> golden = goldenHashes();
    ASSERT_GE(golden.size(), 20u);
    std::vector<std::string> inputs;
    collectTims("samples", inputs);
    collectTims("tests/data/real", inputs);

    TempDir dir;
    for (const std::string& input : inputs) {
        // A folder of its own per input: two inputs may share a base name.
        std::string folder = input;
        for (char& c : folder)
            c = c == '/' ? '_' : c;
        const std::string output = dir / folder;
        fs::create_directories(output);
        const ToolRun run = runConvert({"-q", "-o", output, input}, KUVRO_SOURCE_DIR);
        const auto found = golden.find(input);
        if (found == golden.end()) {
            // Only a file that is refused may be missing from the list.
            EXPECT_EQ(run.status, 1) << input << " converts but has no recorded hash";
            continue;
        }
        ASSERT_EQ(run.status, 0) << input << ": " << run.err;
        const std::string bmp = output + "/" + fs::path(input).stem().string() + ".bmp";
        EXPECT_EQ(sha256Hex(readFile(bmp)), found->second) << input;
    }
    EXPECT_GE(inputs.size(), golden.size());
}

TEST(BmpGolden, HashIsSha256)
{
    EXPECT_EQ(sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex({'a', 'b', 'c'}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks of padding: 56 bytes of message.
    const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha256Hex(std::vector<uint8_t>(text.begin(), text.end())),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

} // namespace
