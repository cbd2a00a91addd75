/*
 * Chooses a decoder by the file's signature, and handles pictures whose truecolour rows stay in
 * their file. Such a picture carries a shared PictureRows in place of rgba. LoadPictureRows
 * decodes those rows into rgba and drops rows, while CheckPictureRows decodes them only to learn
 * whether they can be read. PictureHead copies everything but the decoded pixels, and
 * PeekPictureSize reads the size from the header bytes alone.
 */
#include "Picture.h"

#include <new>
#include <vector>

#include "BmpPicture.h"
#include "ByteOrder.h"
#include "PngPicture.h"

bool ReadPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason, size_t maxPixels)
{
    if (IsPngFile(data, length))
        return ReadPngPicture(data, length, picture, reason, maxPixels);
    if (IsBmpFile(data, length))
        return ReadBmpPicture(data, length, picture, reason, maxPixels);
    picture = Picture();
    reason = "is neither a PNG nor a BMP file";
    return false;
}

bool ReadPictureRowsLater(const uint8_t* data, size_t length, Picture& picture, std::string& reason)
{
    // Only a PNG defers its rows; a BMP is read whole, with no pixel bound.
    if (IsPngFile(data, length))
        return ReadPngPicture(data, length, picture, reason, SIZE_MAX, true);
    return ReadPicture(data, length, picture, reason);
}

bool LoadPictureRows(Picture& picture, std::string& reason)
{
    if (!picture.rows)
        return true;
    const size_t rowBytes = 4 * static_cast<size_t>(picture.width);
    try {
        picture.rgba.resize(rowBytes * static_cast<size_t>(picture.height));
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return false;
    }
    uint8_t* rgba = picture.rgba.data();
    // rowAt points row y at byte 4 * width * y of rgba; nothing needs doing when a row is done.
    if (!picture.rows->read([rgba, rowBytes](int32_t y) { return rgba + rowBytes * static_cast<size_t>(y); },
                            [](int32_t) {}, reason))
        return false;
    // Dropping rows marks the picture as decoded, so a second call returns at once.
    picture.rows.reset();
    return true;
}

bool CheckPictureRows(const Picture& picture, std::string& reason)
{
    if (!picture.rows)
        return true;
    // One row's bytes are reused for every row, so the check needs no more memory than a single
    // row.
    std::vector<uint8_t> row(4 * static_cast<size_t>(picture.width));
    return picture.rows->read([&row](int32_t) { return row.data(); }, [](int32_t) {}, reason);
}

Picture PictureHead(const Picture& picture)
{
    Picture head;
    head.width = picture.width;
    head.height = picture.height;
    head.indexed = picture.indexed;
    head.palette = picture.palette;
    // The head and the picture then share one PictureRows, so the head can still decode the rows
    // later.
    head.rows = picture.rows;
    head.hasChunk = picture.hasChunk;
    head.chunk = picture.chunk;
    return head;
}

bool PeekPictureSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height)
{
    auto big = [data](size_t at) {
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16
            | static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    };
    if (IsPngFile(data, length) && length >= 24 && data[12] == 'I' && data[13] == 'H' && data[14] == 'D'
        && data[15] == 'R') {
        // IHDR is the first chunk, and its big-endian width and height sit at file bytes 16 and
        // 20.
        width = big(16);
        height = big(20);
        return true;
    }
    if (IsBmpFile(data, length) && length >= 26) {
        const auto w = static_cast<int32_t>(ReadU32(data + 18));
        const auto h = static_cast<int32_t>(ReadU32(data + 22));
        width = static_cast<uint32_t>(w);
        // Negating in unsigned arithmetic turns a top-down BMP's negative height into its size
        // without overflow, even for INT32_MIN.
        height = h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
        return true;
    }
    return false;
}
