// The same picture gives the same palette and indices on every run, on
// threads side by side, and on every platform: the hashes below are the
// Linux build's, and the Windows build (under Wine) must give them too.

#include <gtest/gtest.h>

#include <thread>

#include "CaseName.h"
#include "QuantizePictures.h"
#include "Sha256.h"

namespace {

std::vector<uint8_t> bytesOf(const Quantized& q)
{
    std::vector<uint8_t> bytes;
    for (uint16_t entry : q.palette) {
        bytes.push_back(static_cast<uint8_t>(entry));
        bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    bytes.insert(bytes.end(), q.indices.begin(), q.indices.end());
    return bytes;
}

std::vector<uint8_t> bytesOf(const Words& picture)
{
    std::vector<uint8_t> bytes;
    for (uint16_t word : picture.words) {
        bytes.push_back(static_cast<uint8_t>(word));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    return bytes;
}

const Words& picture()
{
    static const Words p = photo(96, true, true);
    return p;
}

struct Case {
    const char* name;
    int32_t colours;
    bool dither;
    const char* sha256;
};

const Case kCases[] = {
    {"colours_16", 16, false, "a9728b43cc7ac0bb2ed30b265cd7e07e6cf2816663ff7c920b448a86f64fdeac"},
    {"colours_256", 256, false, "d753e2bc264a2b371cba53151d38ee6938275688d1fb981ba14736b8d440425c"},
    {"colours_16_dither", 16, true, "de8a8b8f31c5ff940211575724c87cb08dcfc4d6f7538cf820c2e91890557954"},
    {"colours_256_dither", 256, true, "d4b0480f0c0ee7cc31fab7bfb37bf9c7d1891272ca21017ef5242bd32c8d9fa6"},
};

class QuantizeSameBytes : public testing::TestWithParam<Case> {};

TEST_P(QuantizeSameBytes, OnEveryRunThreadAndPlatform)
{
    // The picture first, so that a difference is put where it belongs.
    ASSERT_EQ(sha256Hex(bytesOf(picture())), "892cf56838e80bc8876d28d95874cf7284a5d9807d3794d5b06473bc052e0fa1");
    const Quantized once = quantized(picture(), GetParam().colours, GetParam().dither);
    ASSERT_TRUE(once.ok) << once.reason;
    const std::vector<uint8_t> bytes = bytesOf(once);
    EXPECT_EQ(sha256Hex(bytes), GetParam().sha256);

    EXPECT_EQ(bytesOf(quantized(picture(), GetParam().colours, GetParam().dither)), bytes) << "a second run";
    std::vector<std::vector<uint8_t>> side(4);
    std::vector<std::thread> threads;
    for (auto& result : side)
        threads.emplace_back([&result] { result = bytesOf(quantized(picture(), GetParam().colours, GetParam().dither)); });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& result : side)
        EXPECT_EQ(result, bytes) << "on threads side by side";
}

INSTANTIATE_TEST_SUITE_P(Photo, QuantizeSameBytes, testing::ValuesIn(kCases), CaseName());

} // namespace
