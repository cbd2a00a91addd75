// libFuzzer target for the decoder. Each input is taken three ways, and the
// three must agree with the plain reference of ReferenceBmp:
//   CheckTim on the bytes: accepts exactly what the reference accepts;
//   MakeBitmap on the bytes, loaded into a long-lived decoder by LoadBytes:
//     builds exactly the reference image, or refuses and leaves the image
//     built before byte for byte;
//   Open on the bytes written to a file: the same answer and image;
//   BmpBytes on an accepted input: the same image, band after band;
//   CheckTimHead on just the first bytes it asks for: the same answer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "BmpImage.h"
#include "Kuvro.h"
#include "ReferenceBmp.h"
#include "FuzzCheck.h"
#include "TimCheck.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string inputPath;

void removeInputFile()
{
    ::unlink(inputPath.c_str());
}

void writeInputFile(const uint8_t* data, size_t size)
{
    const int fd = ::open(inputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
    FUZZ_CHECK(::close(fd) == 0);
}

Bytes imageOf(const CKuvro& decoder)
{
    if (decoder.Bitmap == nullptr)
        return Bytes();
    return Bytes(decoder.Bitmap, decoder.Bitmap + decoder.BitmapSize);
}

// What a decoder shows to its callers after a build.
struct Picture {
    Bytes image;
    int32_t width;
    int32_t height;
    bool operator==(const Picture& o) const
    {
        return image == o.image && width == o.width && height == o.height;
    }
};

Picture pictureOf(const CKuvro& decoder)
{
    FUZZ_CHECK(decoder.Bitmap == nullptr || decoder.BitmapInfo == decoder.Bitmap + 14);
    return Picture{imageOf(decoder), decoder.Width, decoder.Height};
}

// The BMP file as BmpBytes hands it to a writer, piece after piece, in
// bands of band bytes.
Bytes bandsOf(const uint8_t* data, const TimLayout& layout, size_t band)
{
    TimRowsInMemory rows(data, layout);
    BmpBytes bmp(data, layout, 0, rows, band);
    Bytes out;
    size_t count = 0;
    for (size_t offset = 0; offset < bmp.size(); offset += count) {
        const uint8_t* piece = bmp.piece(offset, count);
        FUZZ_CHECK(count >= 1 && count <= bmp.size() - offset);
        out.insert(out.end(), piece, piece + count);
    }
    return out;
}

// CheckTim as a reader of the file's first bytes does it (CheckTimHead),
// each head a copy of just the bytes asked for, so that a read past it
// shows. Answers the status; an accepted file's layout must be whole's.
TimStatus checkFromHead(const uint8_t* data, size_t size, const TimLayout& whole)
{
    size_t have = size < 4 ? size : 4;
    for (;;) {
        const Bytes head(data, data + have);
        size_t needed = 0;
        TimLayout layout;
        const TimStatus status = CheckTimHead(head.data(), head.size(), size, &layout, &needed);
        FUZZ_CHECK(needed <= size);
        if (needed <= have) {
            if (status == TIM_OK)
                FUZZ_CHECK(layout.pixelsAt == whole.pixelsAt && layout.totalSize == whole.totalSize
                           && layout.palettes == whole.palettes && layout.w == whole.w && layout.h == whole.h);
            return status;
        }
        have = needed;
    }
}

// Both decoders live for the whole run, so every input is also decoded on
// top of the picture the inputs before it left behind.
CKuvro& fromBytes()
{
    static CKuvro decoder;
    return decoder;
}

CKuvro& fromFile()
{
    static CKuvro decoder;
    return decoder;
}

// Rewriting a file in place makes ext4 flush it on close, which would cost
// more than the decoding; a memory file system is preferred.
std::string scratchFolder()
{
    const char* folder = std::getenv("TMPDIR");
    if (folder != nullptr && *folder != '\0')
        return folder;
    if (::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    inputPath = scratchFolder() + "/kuvro-fuzz-" + std::to_string(::getpid()) + ".tim";
    std::atexit(removeInputFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    const auto expected = ReferenceBmp(data, size);

    TimLayout layout;
    const TimStatus status = CheckTim(data, size, &layout);
    FUZZ_CHECK((status == TIM_OK) == expected.has_value());
    FUZZ_CHECK(checkFromHead(data, size, layout) == status);
    if (expected)
        FUZZ_CHECK(layout.totalSize == static_cast<int32_t>(expected->size()));

    CKuvro& bytes = fromBytes();
    const Picture before = pictureOf(bytes);
    FUZZ_CHECK(bytes.LoadBytes(data, size) == 0);
    FUZZ_CHECK(bytes.FileLength == static_cast<int32_t>(size));
    FUZZ_CHECK(bytes.Flags == (size >= 8 ? ReadU32(data + 4) : 0));
    const int32_t built = bytes.MakeBitmap();
    FUZZ_CHECK(bytes.State == 1);
    if (expected) {
        FUZZ_CHECK(built == 0);
        FUZZ_CHECK(imageOf(bytes) == *expected);
        FUZZ_CHECK(bytes.BitmapSize == static_cast<int32_t>(expected->size()));
        FUZZ_CHECK(bytes.Width == layout.width && bytes.Height == layout.h);
        // Bands as written, and small ones that cut rows and headers.
        FUZZ_CHECK(bandsOf(data, layout, BmpBytes::kBandBytes) == *expected);
        FUZZ_CHECK(bandsOf(data, layout, 1 + size % 61) == *expected);
    } else {
        FUZZ_CHECK(built == 1);
        FUZZ_CHECK(pictureOf(bytes) == before);
    }

    CKuvro& file = fromFile();
    const Picture beforeFile = pictureOf(file);
    writeInputFile(data, size);
    const int32_t opened = file.Open(inputPath.c_str());
    FUZZ_CHECK(opened == built);
    FUZZ_CHECK(file.State == 1 && file.FileLength == static_cast<int32_t>(size));
    if (expected)
        FUZZ_CHECK(pictureOf(file) == pictureOf(bytes));
    else
        FUZZ_CHECK(pictureOf(file) == beforeFile);
    return 0;
}
