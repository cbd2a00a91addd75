#include "TimFile.h"

#include <algorithm>
#include <new>

#include "ByteBuffer.h"
#include "FileHelpers.h"

namespace {

// Most headers fit in the first read: a 16-bit TIM's are 20 bytes, an
// indexed one's are its CLUT block and 20.
constexpr size_t kFirstRead = 4096;

} // namespace

TimFile::~TimFile()
{
    ReleaseBytes(buffer_, bufferSize_);
}

bool TimFile::Open(const char* path)
{
    if (!file_.Open(path, reason_) || file_.size() >= static_cast<uint64_t>(kFileLengthTooLarge))
        return false;
    const size_t length = static_cast<size_t>(file_.size());
    size_t want = std::min(length, kFirstRead);
    // Each round learns where the next header lies: the CLUT block's
    // length, then the pixel block's header.
    for (int round = 0; round < 4; ++round) {
        try {
            head_.resize(want);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!file_.ReadAt(0, head_.data(), want, reason_))
            return false;
        size_t needed = 0;
        const TimStatus status = CheckTimHead(head_.data(), want, length, &layout_, &needed);
        if (needed <= want)
            return status == TIM_OK;
        want = needed;
    }
    return false;
}

const uint8_t* TimFile::rows(int32_t first, int32_t count)
{
    const size_t sourceRow = 2 * static_cast<size_t>(layout_.w);
    const size_t size = sourceRow * static_cast<size_t>(count);
    if (size > bufferSize_) {
        uint8_t* bigger = AllocateBytes(size);
        if (bigger == nullptr) {
            reason_ = std::make_error_code(std::errc::not_enough_memory);
            return nullptr;
        }
        ReleaseBytes(buffer_, bufferSize_);
        buffer_ = bigger;
        bufferSize_ = size;
    }
    if (!file_.ReadAt(layout_.pixelsAt + sourceRow * static_cast<size_t>(first), buffer_, size, reason_))
        return nullptr;
    return buffer_;
}
