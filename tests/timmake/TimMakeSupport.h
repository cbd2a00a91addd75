/*
 * Supplies the TIM inputs and round-trip helpers for the TIM-making tests. madeTims builds a fixed
 * set of synthetic TIMs with unusual layouts from the fixture builders. realTims collects the .tim
 * files under the test data folder that CheckTim accepts with at least one row, and allTims puts
 * the made ones first. pngOfTim and bmpOfTim turn a TIM into the PNG or BMP bytes the converter or
 * decoder makes, and give empty bytes on any failure. timOf goes the other way: it reads a picture
 * file's bytes through ReadPicture and MakeTim and keeps the reason or warning text.
 */
#ifndef KUVRO_TESTS_TIMMAKE_TIMMAKESUPPORT_H
#define KUVRO_TESTS_TIMMAKE_TIMMAKESUPPORT_H

// TIMs to make pictures of, and the way back from a picture's bytes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Kuvro.h"
#include "Picture.h"
#include "TimBuild.h"
#include "TimCheck.h"
#include "TimFixture.h"
#include "TimPng.h"

namespace timmake_test {

using fixture::Bytes;

// A TIM's bytes with the name its case is known by; realTims sorts on this name.
struct NamedTim {
    std::string name;
    Bytes tim;
};

// Reads the whole file as raw bytes; a file that cannot be opened reads as no bytes.
inline Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes the low 16 bits of v little-endian into a copy of b, so v = 0x1234 puts 0x34 at at and
// 0x12 at at + 1; at + 1 must lie inside b.
inline Bytes withU16(Bytes b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
    return b;
}

// Returns a copy of b with more spliced in before offset at, which may be at most b.size().
inline Bytes inserted(Bytes b, size_t at, const Bytes& more)
{
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
    return b;
}

inline Bytes appended(Bytes b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

// Every TIM file under tests/data that the decoder accepts with rows.
inline std::vector<NamedTim> realTims()
{
    std::vector<NamedTim> tims;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KUVRO_TEST_DATA)) {
        if (entry.path().extension() != ".tim")
            continue;
        Bytes tim = readBytes(entry.path());
        TimLayout layout;
        // Files CheckTim refuses, or whose layout has zero rows, are skipped, so every real TIM
        // has pixels to show.
        if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK || layout.h == 0)
            continue;
        // The parent folder is part of the name so two files with the same stem in different
        // folders stay apart, e.g. x/a.tim becomes "real_x_a".
        const std::string name = "real_" + entry.path().parent_path().filename().string() + "_"
            + entry.path().stem().string();
        tims.push_back({name, std::move(tim)});
    }
    // Directory iteration order is unspecified, so sorting by name keeps the list in the same
    // order on every run.
    std::sort(tims.begin(), tims.end(), [](const NamedTim& a, const NamedTim& b) { return a.name < b.name; });
    return tims;
}

// TIMs of every layout the decoder accepts: several palettes, odd CLUT
// lengths, palettes running into the pixel block, bytes after the pixels,
// block lengths that do not add up, STP bits everywhere.
inline std::vector<NamedTim> madeTims()
{
    using namespace fixture;
    // Words with the top bit set and clear, mixed with black, white and single channels.
    const std::vector<uint16_t> stpWords = {0x0000, 0x8000, 0x7FFF, 0xFFFF, 0x8421, 0x0421, 0x001F, 0x83E0};
    // Builds three 16-entry palettes: a ramp, the ramp XOR 0x8421, then the eight stpWords, padded
    // from 40 to 48 entries with 0x8000.
    std::vector<uint16_t> clut3 = rampClut(16);
    for (uint16_t w : rampClut(16))
        clut3.push_back(static_cast<uint16_t>(w ^ 0x8421));
    for (uint16_t w : stpWords)
        clut3.push_back(w);
    clut3.resize(48, 0x8000);
    // 3 x 4 words of pixel data are 24 bytes, which is why sequence gives 24.
    const Bytes four = timIndexed(8, clut3, 3, 4, sequence(24, 0x21));
    std::vector<uint16_t> ramp = rampClut(256);
    // Puts the stpWords at palette indices 0, 30, 60, ... 210 of the 256-entry ramp.
    for (size_t i = 0; i < stpWords.size(); ++i)
        ramp[i * 30] = stpWords[i];
    return {
        {"w16_3x2_stp", tim16(3, 2, {0x001F, 0x03E0, 0x8000, 0x7FFF, 0x0000, 0x8421})},
        {"w16_1x1", tim16(1, 1, {0x1234}, {1000, 500})},
        {"w16_all_kinds_of_words", tim16(4, 2, stpWords, {7, 9})},
        {"w16_trailing_bytes", appended(tim16(2, 2, {1, 2, 3, 4}), {9, 8, 7, 6, 5})},
        {"w16_block_length_lies", withWord(tim16(2, 1, {5, 6}), 8, 0xDEADBEEF)},
        {"w4_three_palettes", four},
        {"w4_one_palette_and_a_half", timIndexed(8, std::vector<uint16_t>(clut3.begin(), clut3.begin() + 24), 2, 2,
                                                 sequence(8, 3))},
        {"w4_odd_clut_length", inserted(timIndexed(8, rampClut(16), 1, 1, {0x10, 0x32}, 12 + 32 + 1), 52, {0xAB})},
        {"w4_clut_into_pixels", timIndexed(8, {}, 8, 3, sequence(48, 0x90), 12)},
        {"w4_odd_width_trailing", appended(timIndexed(8, clut3, 5, 3, sequence(30, 1)), {1, 2, 3})},
        {"w8_stp_palette", timIndexed(9, ramp, 5, 3, sequence(30, 7), -1, {320, 0})},
        {"w8_short_clut", timIndexed(9, rampClut(16), 16, 16, sequence(512))},
        {"w8_clut_block_odd",
         appended(inserted(timIndexed(9, ramp, 1, 2, {0, 1, 30, 60}, 12 + 512 + 3), 532, {1, 2, 3}), {0xFF})},
    };
}

// Made TIMs come first, followed by the real ones in name order.
inline std::vector<NamedTim> allTims()
{
    std::vector<NamedTim> tims = madeTims();
    for (NamedTim& tim : realTims())
        tims.push_back(std::move(tim));
    return tims;
}

// CheckTim's status is ignored; the caller gets whatever layout it filled in.
inline TimLayout layoutOf(const Bytes& tim)
{
    TimLayout layout;
    CheckTim(tim.data(), tim.size(), &layout);
    return layout;
}

// The PNG kuvro-convert -t png makes of the whole file tim.
inline Bytes pngOfTim(const Bytes& tim, int32_t palette, AlphaMode mode)
{
    TimLayout layout;
    TimPng png;
    // The || short-circuits, so Make only runs on a TIM whose layout CheckTim has filled in.
    if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK
        || png.Make(tim.data(), tim.size(), layout, palette, mode) != 0)
        return {};
    return Bytes(png.bytes(), png.bytes() + png.size());
}

// The BMP the decoder makes of tim with palette.
inline Bytes bmpOfTim(const Bytes& tim, int32_t palette)
{
    CKuvro decoder;
    // A failure in either LoadBytes or MakeBitmap gives empty bytes.
    if (decoder.LoadBytes(tim.data(), tim.size()) != 0 || decoder.MakeBitmap(palette) != 0)
        return {};
    // The image is copied out before decoder goes out of scope.
    return Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
}

// What -t tim makes of a picture file's bytes.
struct Made {
    // Stays false if ReadPicture fails, and reason then holds ReadPicture's message.
    bool ok = false;
    Bytes tim;
    std::string reason;
    std::string warning;
};

inline Made timOf(const Bytes& file, const TimMakeOptions& options = {})
{
    Made made;
    Picture picture;
    if (!ReadPicture(file.data(), file.size(), picture, made.reason))
        return made;
    // MakeTim's result alone decides ok; a warning may be set even when it succeeds.
    made.ok = MakeTim(picture, options, made.tim, made.reason, made.warning);
    return made;
}

} // namespace timmake_test

#endif
