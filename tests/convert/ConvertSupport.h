#ifndef KUVRO_TESTS_CONVERT_CONVERTSUPPORT_H
#define KUVRO_TESTS_CONVERT_CONVERTSUPPORT_H

// What the end-to-end tests of kuvro-convert compare against.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Kuvro.h"
#include "TimFixture.h"

// The BMP bytes the decoder makes of the file at path; empty when it
// refuses the file.
inline fixture::Bytes decodedBmp(const std::string& path)
{
    CKuvro decoder;
    if (decoder.Open(path.c_str()) != 0)
        return {};
    return fixture::Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
}

// Every file and folder below root, as paths relative to it with '/'
// between folders on every system.
inline std::set<std::string> treeOf(const std::string& root)
{
    std::set<std::string> names;
    const std::filesystem::path top = std::filesystem::u8path(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
        names.insert(std::filesystem::relative(entry.path(), top).generic_u8string());
    return names;
}

// One small TIM of each accepted kind, odd widths and an empty picture
// included.
struct KindCase {
    const char* name;
    fixture::Bytes tim;
};

inline std::vector<KindCase> kindCases()
{
    using namespace fixture;
    return {
        {"16bit_3x2", tim16(3, 2, {0x001F, 0x03E0, 0x7C00, 0x7FFF, 0x8000, 0x0421})},
        {"16bit_1x1", tim16(1, 1, {0x1234})},
        {"16bit_height0", tim16(4, 0, {})},
        {"4bit_12x4", timIndexed(8, rampClut(16), 3, 4, sequence(24, 0x21))},
        {"8bit_10x3", timIndexed(9, rampClut(256), 5, 3, sequence(30, 7))},
        // 16 CLUT entries: the rest of the palette comes from the bytes after.
        {"8bit_short_clut", timIndexed(9, rampClut(16), 16, 16, sequence(512))},
    };
}

#endif
