// libFuzzer target for the PNG output. An input CheckTim accepts is made
// into a PNG in each alpha mode, with palette 0, the last one and one the
// input picks, on one thread and on two (the same bytes), and read back
// with libspng's decoder: every palette entry, tRNS entry and pixel must be
// what the TIM's words give by the plain rules of PngExpected.h, found
// here from the header words alone. A palette past the last, and a picture
// of height 0, are refused with a reason and no bytes. The rows are also
// deflated in bands of a size the input picks: the joined pieces must
// inflate to the filtered rows, ended by their Adler-32.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "ByteOrder.h"
#include "FuzzCheck.h"
#include "PngBands.h"
#include "PngDecode.h"
#include "PngExpected.h"
#include "TimCheck.h"
#include "TimPng.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Where the parts of an accepted TIM are, from its header words.
struct Parts {
    uint32_t flags = 0;
    int32_t entries = 0;  // palette entries: 0, 16 or 256
    int32_t palettes = 0; // whole palettes in the CLUT data, at least 1
    size_t pixelsAt = 0;
    int32_t w = 0; // in 16-bit units
    int32_t h = 0;
};

Parts partsOf(const uint8_t* data)
{
    Parts p;
    p.flags = ReadU32(data + 4);
    size_t pixelBlock = 8;
    if (p.flags != 2) {
        p.entries = p.flags == 8 ? 16 : 256;
        const uint32_t clutLength = ReadU32(data + 8);
        const uint32_t words = clutLength >= 12 ? (clutLength - 12) / 2 : 0;
        p.palettes = std::max<int32_t>(1, static_cast<int32_t>(words / static_cast<uint32_t>(p.entries)));
        pixelBlock += clutLength;
    }
    p.pixelsAt = pixelBlock + 12;
    p.w = ReadU16(data + pixelBlock + 8);
    p.h = ReadU16(data + pixelBlock + 10);
    return p;
}

Bytes bytesOf(const TimPng& png)
{
    return png.size() == 0 ? Bytes() : Bytes(png.bytes(), png.bytes() + png.size());
}

void checkRefused(const TimPng& png)
{
    FUZZ_CHECK(!png.reason().empty() && png.bytes() == nullptr && png.size() == 0);
}

// The PNG of the TIM in data with palette (of an indexed kind) and alpha.
void checkPng(const uint8_t* data, const Parts& p, const Bytes& file, int32_t palette, AlphaMode alpha)
{
    const DecodedPng png = decodePng(file.data(), file.size());
    FUZZ_CHECK(png.error == 0);
    const int32_t width = p.flags == 2 ? p.w : p.flags == 8 ? 4 * p.w : 2 * p.w;
    FUZZ_CHECK(png.ihdr.width == static_cast<uint32_t>(width) && png.ihdr.height == static_cast<uint32_t>(p.h));
    FUZZ_CHECK(png.ihdr.interlace_method == 0);
    const uint8_t* pixels = data + p.pixelsAt;

    if (p.flags == 2) {
        const bool withAlpha = alpha != AlphaMode::NONE;
        FUZZ_CHECK(png.ihdr.bit_depth == 8);
        FUZZ_CHECK(png.ihdr.color_type == (withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR));
        FUZZ_CHECK(png.palette.empty() && !png.hasTrns);
        const size_t channels = withAlpha ? 4 : 3;
        const size_t count = static_cast<size_t>(p.w) * static_cast<size_t>(p.h);
        FUZZ_CHECK(png.pixels.size() == count * channels);
        for (size_t i = 0; i < count; ++i) {
            const uint16_t word = ReadU16(pixels + 2 * i);
            const uint8_t* out = &png.pixels[i * channels];
            FUZZ_CHECK(static_cast<uint32_t>(out[0] << 16 | out[1] << 8 | out[2]) == rgbOf(word));
            FUZZ_CHECK(!withAlpha || out[3] == alphaOf(word, alpha));
        }
        return;
    }

    // Palette N is the words N * entries onwards of the CLUT data at 20.
    FUZZ_CHECK(png.ihdr.color_type == SPNG_COLOR_TYPE_INDEXED);
    FUZZ_CHECK(png.ihdr.bit_depth == (p.flags == 8 ? 4 : 8));
    FUZZ_CHECK(png.palette.size() == static_cast<size_t>(p.entries));
    FUZZ_CHECK(png.hasTrns == (alpha != AlphaMode::NONE));
    FUZZ_CHECK(!png.hasTrns || png.trns.size() == static_cast<size_t>(p.entries));
    const uint8_t* words = data + 20 + 2 * static_cast<size_t>(palette) * static_cast<size_t>(p.entries);
    for (int32_t i = 0; i < p.entries; ++i) {
        const uint16_t word = ReadU16(words + 2 * i);
        FUZZ_CHECK(png.palette[i] == rgbOf(word));
        FUZZ_CHECK(!png.hasTrns || png.trns[i] == alphaOf(word, alpha));
    }
    // The TIM holds the left pixel of a 4-bit pair in the low nibble, the
    // PNG in the high one.
    const size_t rowBytes = 2 * static_cast<size_t>(p.w);
    FUZZ_CHECK(png.pixels.size() == rowBytes * static_cast<size_t>(p.h));
    for (size_t y = 0; y < static_cast<size_t>(p.h); ++y) {
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            const size_t at = y * rowBytes;
            const uint32_t index = p.flags == 9 ? pixels[at + x] : (pixels[at + x / 2] >> (x % 2 ? 4 : 0)) & 15;
            const uint32_t stored = p.flags == 9 ? png.pixels[at + x] : (png.pixels[at + x / 2] >> (x % 2 ? 0 : 4)) & 15;
            FUZZ_CHECK(index == stored);
        }
    }
}

// Deflates the rows in bands of about bandBytes on one thread and on two:
// the same pieces, which joined are one zlib stream of the rows filtered
// with coding's filter, ended by their Adler-32.
void checkBands(const PngRows& rows, const RowCoding& coding, size_t bandBytes)
{
    std::vector<Bytes> one;
    std::vector<Bytes> two;
    FUZZ_CHECK(DeflateInBands(rows, coding, 1, one, bandBytes));
    FUZZ_CHECK(DeflateInBands(rows, coding, 2, two, bandBytes));
    FUZZ_CHECK(one == two);
    Bytes stream;
    for (const Bytes& piece : one)
        stream.insert(stream.end(), piece.begin(), piece.end());

    const size_t lineBytes = rows.rowBytes() + 1;
    const size_t total = lineBytes * static_cast<size_t>(rows.height());
    Bytes filtered(total + 1);
    z_stream z{};
    FUZZ_CHECK(inflateInit(&z) == Z_OK);
    z.next_in = stream.data();
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = filtered.data();
    z.avail_out = static_cast<uInt>(filtered.size());
    const int result = inflate(&z, Z_FINISH);
    FUZZ_CHECK(result == Z_STREAM_END && z.avail_in == 0 && z.total_out == total);
    inflateEnd(&z);
    filtered.resize(total);
    // The stream's first two bytes are its header, its last four the
    // Adler-32 of the rows, most significant byte first.
    const uLong adler = adler32(adler32(0, Z_NULL, 0), filtered.data(), static_cast<uInt>(total));
    FUZZ_CHECK(stream.size() >= 6 && stream[0] == 0x78 && stream[1] == 0x9C);
    const uint8_t* end = stream.data() + stream.size();
    FUZZ_CHECK((uLong{end[-4]} << 24 | uLong{end[-3]} << 16 | uLong{end[-2]} << 8 | end[-1]) == adler);

    // Each line undone as a PNG decoder does is the row.
    const size_t step = rows.pixelBytes();
    Bytes previous(rows.rowBytes(), 0);
    Bytes buffer;
    for (int32_t y = 0; y < rows.height(); ++y) {
        uint8_t* line = &filtered[static_cast<size_t>(y) * lineBytes];
        FUZZ_CHECK(line[0] == static_cast<uint8_t>(coding.filter));
        uint8_t* row = line + 1;
        for (size_t i = 0; i < rows.rowBytes(); ++i) {
            if (coding.filter == RowFilter::SUB && i >= step)
                row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
            else if (coding.filter == RowFilter::UP)
                row[i] = static_cast<uint8_t>(row[i] + previous[i]);
        }
        FUZZ_CHECK(std::memcmp(row, rows.row(y, buffer), rows.rowBytes()) == 0);
        previous.assign(row, row + rows.rowBytes());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TimLayout layout;
    const TimStatus status = CheckTim(data, size, &layout);
    if (status != TIM_OK) {
        FUZZ_CHECK(*TimStatusText(status) != '\0');
        return 0;
    }
    const Parts p = partsOf(data);
    FUZZ_CHECK(p.palettes == layout.palettes);
    const uint8_t pick = data[size - 1];
    const bool indexed = p.flags != 2;

    // Each PNG is made on one thread; those of the mode the input picks
    // on two as well, which must give the same bytes.
    TimPng png;
    TimPng other;
    for (AlphaMode alpha : {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP}) {
        if (p.h == 0) {
            FUZZ_CHECK(png.Make(data, layout, 0, alpha) == 1);
            checkRefused(png);
            continue;
        }
        // Palettes past the last are refused.
        for (int32_t palette : {p.palettes, p.palettes + pick, -1 - pick}) {
            if (indexed) {
                FUZZ_CHECK(png.Make(data, layout, palette, alpha) == 1);
                checkRefused(png);
            }
        }
        std::vector<int32_t> palettes{0};
        for (int32_t palette : {p.palettes - 1, pick % std::max(p.palettes, 1)}) {
            if (palette > 0 && std::find(palettes.begin(), palettes.end(), palette) == palettes.end())
                palettes.push_back(palette);
        }
        for (int32_t palette : palettes) {
            FUZZ_CHECK(png.Make(data, layout, palette, alpha, 1) == 0);
            const Bytes file = bytesOf(png);
            checkPng(data, p, file, palette, alpha);
            if (alpha == static_cast<AlphaMode>(pick % 3)) {
                FUZZ_CHECK(other.Make(data, layout, palette, alpha, 2) == 0);
                FUZZ_CHECK(file == bytesOf(other));
            }
        }
        // The 16-bit kind has no palette and takes no notice of the number.
        if (!indexed) {
            FUZZ_CHECK(other.Make(data, layout, pick, alpha) == 0);
            FUZZ_CHECK(bytesOf(other) == bytesOf(png));
        }
    }

    if (p.h > 0) {
        // Bands of a few rows each, every filter, with and without runs only.
        const AlphaMode alpha = static_cast<AlphaMode>(pick % 3);
        const PngRows rows(data, layout, alpha);
        RowCoding coding;
        coding.filter = static_cast<RowFilter>(pick / 3 % 3);
        coding.runsOnly = pick / 9 % 2 != 0;
        const size_t rowsPerBand = 1 + (size > 1 ? data[size - 2] : 0) % static_cast<size_t>(rows.height());
        checkBands(rows, coding, rowsPerBand * (rows.rowBytes() + 1));
    }
    return 0;
}
