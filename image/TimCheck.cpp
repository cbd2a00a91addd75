#include "TimCheck.h"

#include "BmpFormat.h"

namespace {

constexpr uint32_t kTimId = 0x10;
constexpr size_t kHeaderBytes = 8;
constexpr size_t kBlockHeaderBytes = 12; // length, DX, DY, then W and H or CLUT width and height

// Whole palettes of entries words in the CLUT block: its data holds
// (length - 12) / 2 words. Palette 0 is read from offset 20 whatever the
// length says, so there is always at least that one.
int32_t countPalettes(uint32_t clutLength, int32_t entries)
{
    const uint32_t words = clutLength >= kBlockHeaderBytes ? (clutLength - kBlockHeaderBytes) / 2 : 0;
    const uint32_t whole = words / static_cast<uint32_t>(entries);
    return whole > 1 ? static_cast<int32_t>(whole) : 1;
}

// The head of a file being checked. Each read of the head asks first
// whether it holds the bytes; the checks before it have made sure the
// file does.
struct HeadReader {
    const uint8_t* data;
    size_t headLength;
    size_t length;
    size_t* needed;

    // Whether the head holds the bytes before end; needed grows to end.
    bool holds(uint64_t end) const
    {
        if (end > *needed)
            *needed = static_cast<size_t>(end);
        return end <= headLength;
    }
};

// Where the blocks after the file header lie. 64-bit sums cannot overflow
// here, whatever 32-bit CLUT length the file declares.
struct TimBlocks {
    uint64_t pixelBlock = kHeaderBytes; // the pixel block's header
    uint64_t paletteEnd = 0;            // the end of the first palette's words
};

// The ID word and the flags word.
TimStatus checkHeader(const HeadReader& head, TimLayout& l)
{
    if (head.data == nullptr || head.length < 4)
        return TIM_NOT_TIM;
    if (!head.holds(4))
        return TIM_TRUNCATED_HEADER;
    if (ReadU32(head.data) != kTimId)
        return TIM_NOT_TIM;
    if (head.length < kHeaderBytes)
        return TIM_TRUNCATED_HEADER;
    if (!head.holds(kHeaderBytes))
        return TIM_TRUNCATED_HEADER;
    l.kind = ReadU32(head.data + 4);
    return TIM_OK;
}

// The pixel block header starts at 8 (16-bit kind) or after the CLUT
// block, found by its length alone.
TimStatus checkClutBlock(const HeadReader& head, TimLayout& l, TimBlocks& blocks)
{
    switch (l.kind) {
    case TIM_KIND_16BIT:
        l.pixelOffset = kBmpPaletteAt;
        l.bitCount = 24;
        return TIM_OK;
    case TIM_KIND_4BIT:
    case TIM_KIND_8BIT: {
        if (head.length < kTimClutLengthAt + 4)
            return TIM_TRUNCATED_HEADER;
        if (!head.holds(kTimClutLengthAt + 4))
            return TIM_TRUNCATED_HEADER;
        const uint32_t clutLength = ReadU32(head.data + kTimClutLengthAt);
        l.paletteEntries = l.kind == TIM_KIND_4BIT ? 16 : 256;
        l.palettes = countPalettes(clutLength, l.paletteEntries);
        l.pixelOffset = kBmpPaletteAt + kBmpPaletteEntryBytes * l.paletteEntries;
        l.bitCount = l.kind == TIM_KIND_4BIT ? 4 : 8;
        blocks.paletteEnd = kTimClutWordsAt + 2u * static_cast<uint64_t>(l.paletteEntries);
        blocks.pixelBlock += clutLength;
        return TIM_OK;
    }
    default:
        return TIM_UNSUPPORTED_KIND;
    }
}

// The pixel block's header and whether its rows fit the file.
TimStatus checkPixelBlock(const HeadReader& head, TimLayout& l, const TimBlocks& blocks)
{
    if (blocks.paletteEnd > head.length)
        return TIM_TRUNCATED_PALETTE;
    if (blocks.pixelBlock + kBlockHeaderBytes > head.length)
        return TIM_TRUNCATED_HEADER;
    if (!head.holds(blocks.pixelBlock + kBlockHeaderBytes))
        return TIM_TRUNCATED_HEADER;

    const uint8_t* pixelHeader = head.data + blocks.pixelBlock;
    l.w = static_cast<int16_t>(ReadU16(pixelHeader + 8));
    l.h = static_cast<int16_t>(ReadU16(pixelHeader + 10));
    if (l.w < 1)
        return TIM_BAD_WIDTH;
    if (l.h < 0)
        return TIM_BAD_HEIGHT;

    const uint64_t rowSource = 2u * static_cast<uint64_t>(l.w);
    l.pixelsAt = static_cast<size_t>(blocks.pixelBlock + kBlockHeaderBytes);
    if (l.pixelsAt + rowSource * static_cast<uint64_t>(l.h) > head.length)
        return TIM_TRUNCATED_PIXELS;
    return TIM_OK;
}

// The BMP file's rows and size.
TimStatus sizeBmp(TimLayout& l)
{
    // W and H are at most 32767, so these products fit in 64 bits easily;
    // only the BMP file's total has to fit the signed 32-bit size.
    int64_t width;
    int64_t rowBytes;
    if (l.kind == TIM_KIND_16BIT) {
        width = l.w;
        rowBytes = 3 * width;
    } else {
        width = l.kind == TIM_KIND_4BIT ? 4 * int64_t{l.w} : 2 * int64_t{l.w};
        rowBytes = 2 * int64_t{l.w};
    }
    const int64_t stride = (rowBytes + 3) / 4 * 4;
    const int64_t total = stride * l.h + l.pixelOffset;
    if (total > INT32_MAX)
        return TIM_IMAGE_TOO_LARGE;
    l.width = static_cast<int32_t>(width);
    l.rowBytes = static_cast<int32_t>(rowBytes);
    l.stride = static_cast<int32_t>(stride);
    l.totalSize = static_cast<int32_t>(total);
    return TIM_OK;
}

} // namespace

const char* TimStatusText(TimStatus status)
{
    switch (status) {
    case TIM_OK: return "ok";
    case TIM_NOT_TIM: return "not a TIM file";
    case TIM_UNSUPPORTED_KIND: return "unsupported TIM kind";
    case TIM_TRUNCATED_HEADER: return "truncated: a header lies past the end of the file";
    case TIM_TRUNCATED_PALETTE: return "truncated: the palette runs past the end of the file";
    case TIM_TRUNCATED_PIXELS: return "truncated: the pixel rows run past the end of the file";
    case TIM_BAD_WIDTH: return "inconsistent sizes: width below 1";
    case TIM_BAD_HEIGHT: return "inconsistent sizes: negative height";
    case TIM_IMAGE_TOO_LARGE: return "image too large";
    }
    return "unknown error";
}

TimStatus CheckTim(const uint8_t* data, size_t length, TimLayout* layout)
{
    size_t needed = 0;
    return CheckTimHead(data, length, length, layout, &needed);
}

TimStatus CheckTimHead(const uint8_t* head, size_t headLength, size_t length, TimLayout* layout, size_t* needed)
{
    HeadReader reader{head, headLength, length, needed};
    *needed = 0;
    TimLayout l;
    TimStatus status = checkHeader(reader, l);
    TimBlocks blocks;
    if (status == TIM_OK)
        status = checkClutBlock(reader, l, blocks);
    if (status == TIM_OK)
        status = checkPixelBlock(reader, l, blocks);
    if (status == TIM_OK)
        status = sizeBmp(l);
    // The conversion reads the first palette, which may run past the CLUT
    // block (see countPalettes), besides the headers.
    if (status == TIM_OK && !reader.holds(blocks.paletteEnd))
        status = TIM_TRUNCATED_HEADER;
    if (status == TIM_OK && layout)
        *layout = l;
    return status;
}

const char* TimKindName(uint32_t kind)
{
    switch (kind) {
    case TIM_KIND_16BIT: return "16-bit";
    case TIM_KIND_4BIT: return "4-bit";
    default: return "8-bit";
    }
}
