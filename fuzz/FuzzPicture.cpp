// libFuzzer target for the way back. Each input is
//   read as a PNG or BMP picture (bounded to a million pixels) and made
//     into a TIM with options taken from its length: a picture read must
//     hold its indices inside its palette, and a TIM made must be one the
//     decoder accepts, of the picture's size;
//   read again with a truecolour PNG's rows left in the file until the TIM
//     wants them: the same TIM, warning and reason as read whole;
//   fitted into a small 8-bit TIM slot: the slot's length never changes;
//   when it is a TIM the decoder accepts with rows, made into its PNG
//     (-a stp) and back, which must give the same bytes, and into its BMP
//     and back, which must be a TIM of the same size.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "Kuvro.h"
#include "Picture.h"
#include "SlotFit.h"
#include "TimBuild.h"
#include "TimCheck.h"
#include "TimPng.h"
#include "TimWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kMaxPixels = size_t{1} << 20;

// Reads file as a picture and makes its TIM; the TIM when one was made.
bool makeTim(const uint8_t* file, size_t length, const TimMakeOptions& options, Bytes& tim, Picture& picture)
{
    std::string reason;
    if (!ReadPicture(file, length, picture, reason, kMaxPixels)) {
        FUZZ_CHECK(!reason.empty());
        return false;
    }
    FUZZ_CHECK(picture.width > 0 && picture.height > 0);
    if (picture.indexed) {
        FUZZ_CHECK(picture.indices.size() == picture.pixels());
        for (uint8_t index : picture.indices)
            FUZZ_CHECK(index < picture.palette.size());
    } else {
        FUZZ_CHECK(picture.rgba.size() == 4 * picture.pixels());
    }
    std::string warning;
    if (!MakeTim(picture, options, tim, reason, warning)) {
        FUZZ_CHECK(!reason.empty());
        return false;
    }
    TimLayout layout;
    FUZZ_CHECK(CheckTim(tim.data(), tim.size(), &layout) == TIM_OK);
    FUZZ_CHECK(layout.width == picture.width && layout.h == picture.height);
    return true;
}

void compareRowsLater(const uint8_t* file, size_t length, const TimMakeOptions& options)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (!PeekPictureSize(file, length, width, height) || uint64_t{width} * height > kMaxPixels)
        return;
    Picture whole;
    Bytes wholeTim;
    std::string wholeReason;
    std::string wholeWarning;
    const bool wholeMade = ReadPicture(file, length, whole, wholeReason, kMaxPixels)
        && MakeTim(whole, options, wholeTim, wholeReason, wholeWarning);
    Picture later;
    Bytes tim;
    std::string reason;
    std::string warning;
    const bool made = ReadPictureRowsLater(file, length, later, reason)
        && MakeTim(later, options, tim, reason, warning);
    FUZZ_CHECK(made == wholeMade);
    FUZZ_CHECK(reason == wholeReason || made);
    if (made)
        FUZZ_CHECK(tim == wholeTim && warning == wholeWarning);
}

void fitIntoSlot(const uint8_t* data, size_t size)
{
    static const Bytes slot = [] {
        std::vector<uint16_t> clut(256);
        for (size_t i = 0; i < clut.size(); ++i)
            clut[i] = static_cast<uint16_t>(i * 129);
        return timwriter::timIndexed(9, clut, 2, 2, Bytes(8, 1));
    }();
    SlotFitRequest request;
    request.slot = slot.data();
    request.slotLength = slot.size();
    request.file = data;
    request.fileLength = size;
    request.palette = size % 3 == 0 ? -1 : 0;
    SlotFitResult result;
    std::string reason;
    if (FitIntoSlot(request, result, reason))
        FUZZ_CHECK(result.bytes.size() == slot.size());
    else
        FUZZ_CHECK(!reason.empty());
}

void roundTrip(const uint8_t* data, size_t size)
{
    TimLayout layout;
    if (CheckTim(data, size, &layout) != TIM_OK || layout.h == 0
        || static_cast<size_t>(layout.width) * static_cast<size_t>(layout.h) > kMaxPixels)
        return;
    const int32_t palette = layout.palettes > 1 ? static_cast<int32_t>(size % static_cast<size_t>(layout.palettes)) : 0;
    TimPng png;
    FUZZ_CHECK(png.Make(data, size, layout, palette, AlphaMode::STP) == 0);
    Bytes back;
    Picture picture;
    FUZZ_CHECK(makeTim(png.bytes(), png.size(), TimMakeOptions(), back, picture));
    FUZZ_CHECK(back == Bytes(data, data + size));

    CKuvro decoder;
    if (decoder.LoadBytes(data, size) != 0 || decoder.MakeBitmap(0) != 0)
        return;
    TimMakeOptions options;
    options.depth = layout.kind == TIM_KIND_4BIT ? 4 : layout.kind == TIM_KIND_8BIT ? 8 : 16;
    // A TIM made anew has to fit VRAM; the decoder's TIMs need not.
    options.pixelsAt = VramPlace{0, 0};
    const bool fits = layout.w <= 1024 && layout.h <= 512;
    const bool made = makeTim(decoder.Bitmap, static_cast<size_t>(decoder.BitmapSize), options, back, picture);
    FUZZ_CHECK(made == fits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TimMakeOptions options;
    const int32_t depths[4] = {0, 4, 8, 16};
    options.depth = depths[size % 4];
    options.alpha = static_cast<AlphaMode>(size / 4 % 3);
    options.alphaGiven = size / 12 % 2 == 1;
    Bytes tim;
    Picture picture;
    makeTim(data, size, options, tim, picture);
    compareRowsLater(data, size, options);
    fitIntoSlot(data, size);
    roundTrip(data, size);
    return 0;
}
